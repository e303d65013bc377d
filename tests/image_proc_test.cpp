#include "engine/imaging/image_proc.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::PatternBitmap;
using testing::SamePixels;

bool Invert(const Bitmap& source, Bitmap& result) {
  result = source.Clone();
  for (int y = 0; y < result.height(); ++y)
    for (int i = 0; i < result.width() * result.bytes_per_pixel(); ++i)
      result.row(y)[i] = static_cast<std::uint8_t>(255 - result.row(y)[i]);
  return true;
}

TEST(RunImageOperation, SuccessReplacesTheTarget) {
  const Bitmap original = PatternBitmap(4, 3, 24, 1);
  Bitmap inverted;
  Invert(original, inverted);

  Bitmap target = PatternBitmap(9, 9, 32, 2);
  EXPECT_TRUE(RunImageOperation(original, target, Invert));
  EXPECT_TRUE(SamePixels(target, inverted));

  Bitmap bitmap = original.Clone();
  EXPECT_TRUE(RunImageOperation(bitmap, bitmap, Invert));
  EXPECT_TRUE(SamePixels(bitmap, inverted));
}

TEST(RunImageOperation, FailureLeavesTheTargetUnchanged) {
  const ImageOperation failing[] = {
      [](const Bitmap& source, Bitmap& result) {
        Invert(source, result);
        return false;
      },
      [](const Bitmap& source, Bitmap& result) -> bool {
        Invert(source, result);
        throw std::bad_alloc();
      },
      [](const Bitmap&, Bitmap& result) -> bool {
        result.Reset(-1, 1);  // throws std::invalid_argument
        return true;
      },
  };
  for (const ImageOperation& operation : failing) {
    Bitmap bitmap = PatternBitmap(4, 3, 24, 3);
    const Bitmap before = bitmap.Clone();
    EXPECT_FALSE(RunImageOperation(bitmap, bitmap, operation));
    EXPECT_TRUE(SamePixels(bitmap, before));
  }
}

}  // namespace
}  // namespace zelu
