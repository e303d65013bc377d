#include "engine/formats/jpeg2000_codec.h"

#include <gtest/gtest.h>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;

// 8 x 4 planes: value (x + 8 * y) * step + offset.
Bytes Plane(int step, int offset) {
  Bytes plane;
  for (int i = 0; i < 32; ++i) plane.push_back(static_cast<std::uint8_t>(i * step + offset));
  return plane;
}

TEST(Jpeg2000Decode, LosslessFilesComeBackExactly) {
  for (const bool jp2 : {true, false}) {
    SCOPED_TRACE(jp2 ? "JP2" : "J2K");
    const Bytes red = Plane(7, 1), green = Plane(3, 50), blue = Plane(5, 90);
    Bitmap out;
    ASSERT_TRUE(DecodeJpeg2000(fixtures::WriteJpeg2000(8, 4, {red, green, blue}, jp2), out));
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 4);
    ASSERT_EQ(out.bits_per_pixel(), 24);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const int i = x + 8 * y;
        ASSERT_EQ(out.row(y)[3 * x], blue[i]);
        ASSERT_EQ(out.row(y)[3 * x + 1], green[i]);
        ASSERT_EQ(out.row(y)[3 * x + 2], red[i]);
      }
  }
}

TEST(Jpeg2000Decode, GreyAndAlpha) {
  const Bytes grey = Plane(8, 0);
  Bitmap out;
  ASSERT_TRUE(DecodeJpeg2000(fixtures::WriteJpeg2000(8, 4, {grey}, true), out));
  EXPECT_EQ(out.bits_per_pixel(), 24);
  EXPECT_EQ(out.row(1)[3 * 2], grey[10]);
  EXPECT_EQ(out.row(1)[3 * 2 + 2], grey[10]);

  const Bytes alpha = Plane(4, 3);
  ASSERT_TRUE(DecodeJpeg2000(fixtures::WriteJpeg2000(8, 4, {grey, grey, grey, alpha}, true), out));
  ASSERT_EQ(out.bits_per_pixel(), 32);
  EXPECT_EQ(out.row(3)[4 * 5 + 3], alpha[29]);
  EXPECT_EQ(out.row(3)[4 * 5], grey[29]);
}

TEST(Jpeg2000Decode, ComponentsPastTheFourthAreLeftOut) {
  const Bytes red = Plane(7, 1), green = Plane(3, 50), blue = Plane(5, 90), alpha = Plane(2, 9);
  Bitmap out;
  ASSERT_TRUE(DecodeJpeg2000(
      fixtures::WriteJpeg2000(8, 4, {red, green, blue, alpha, Plane(1, 0)}, false), out));
  ASSERT_EQ(out.bits_per_pixel(), 32);
  const std::uint8_t* p = out.row(2) + 4 * 3;  // i = 19
  EXPECT_EQ(p[0], blue[19]);
  EXPECT_EQ(p[1], green[19]);
  EXPECT_EQ(p[2], red[19]);
  EXPECT_EQ(p[3], alpha[19]);
}

TEST(Jpeg2000Decode, BrokenFilesFail) {
  const Bytes file = fixtures::WriteJpeg2000(8, 4, {Plane(1, 0)}, false);
  Bitmap out;
  ASSERT_TRUE(DecodeJpeg2000(file, out));
  for (const std::size_t keep : {file.size() - 3, file.size() / 2, std::size_t{4}, std::size_t{0}})
    EXPECT_FALSE(DecodeJpeg2000(std::span(file).first(keep), out)) << keep;
}

}  // namespace
}  // namespace zelu
