/*
 * Shortens one side of a picture to reach a ratio, keeps the other side, and copies the centred
 * part into a new bitmap that takes the old one's place.
 */
#include "engine/operations/crop/crop_to_ratio.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/core/rounding.h"

namespace zelu {

bool CropToRatio(Bitmap& bitmap, int ratio_width, int ratio_height, bool turn) {
  if (ratio_width <= 0 || ratio_height <= 0 || bitmap.empty()) return false;
  const int width = bitmap.width();
  const int height = bitmap.height();
  // Swaps the ratio when its orientation differs from the picture's: 16:9 on a 1080 x 1920 picture
  // becomes 9:16. A square picture counts as portrait.
  if (turn && (ratio_height < ratio_width) != (width > height))
    std::swap(ratio_width, ratio_height);

  int new_width = width;
  int new_height = height;
  // ratio_height / ratio_width >= height / width, as real numbers.
  if (std::int64_t{ratio_height} * width >= std::int64_t{height} * ratio_width) {
    // Here the picture is too wide: 1920 x 1080 at 4:3 keeps its height and gets the width 1080 *
    // 4 / 3 = 1440.
    new_width =
        static_cast<int>(RoundHalfEvenDiv(std::int64_t{height} * ratio_width, ratio_height));
  } else {
    new_height =
        static_cast<int>(RoundHalfEvenDiv(std::int64_t{width} * ratio_height, ratio_width));
  }
  const int left = (width - new_width) / 2;
  const int top = (height - new_height) / 2;
  // One surplus pixel gives 1 / 2 = 0, so a crop needs at least two surplus pixels on a side.
  if (left < 1 && top < 1) return false;

  // The original is not changed before the final move, so an exception on the way leaves it as it
  // was.
  try {
    Bitmap cropped(new_width, new_height, bitmap.bits_per_pixel());
    const std::size_t offset = static_cast<std::size_t>(left) * bitmap.bytes_per_pixel();
    const std::size_t row_bytes = static_cast<std::size_t>(new_width) * bitmap.bytes_per_pixel();
    for (int y = 0; y < new_height; ++y)
      std::memcpy(cropped.row(y), bitmap.row(top + y) + offset, row_bytes);
    bitmap = std::move(cropped);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace zelu
