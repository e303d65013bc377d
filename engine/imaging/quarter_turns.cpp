#include "engine/imaging/quarter_turns.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zelu {

namespace {

void SwapPixels(std::uint8_t* a, std::uint8_t* b) {
  std::swap(a[0], b[0]);
  std::swap(a[1], b[1]);
  std::swap(a[2], b[2]);
}

// Reverses one row in place.
void ReverseRow(std::uint8_t* row, int width) {
  for (int x = 0, mirror = width - 1; x < mirror; ++x, --mirror)
    SwapPixels(row + 3 * x, row + 3 * mirror);
}

// Exchanges pixel x of row a with pixel w - 1 - x of row b, for every x.
void SwapRowsReversed(std::uint8_t* a, std::uint8_t* b, int width) {
  for (int x = 0; x < width; ++x) SwapPixels(a + 3 * x, b + 3 * (width - 1 - x));
}

void QuarterTurn(Bitmap& bitmap, bool clockwise) {
  bitmap.ConvertTo24();
  if (bitmap.empty()) return;
  const int w = bitmap.width();
  const int h = bitmap.height();
  Bitmap turned;
  try {
    turned.Reset(h, w, 24);
  } catch (const std::bad_alloc&) {
    return;  // the picture stays as it was
  }
  const std::ptrdiff_t stride = bitmap.stride();
  for (int y = 0; y < w; ++y) {
    // New row y is an old column read top-down (counter-clockwise: old column w - 1 - y)
    // or bottom-up (clockwise: old column y).
    const std::uint8_t* src =
        clockwise ? bitmap.row(h - 1) + 3 * y : bitmap.row(0) + 3 * (w - 1 - y);
    const std::ptrdiff_t step = clockwise ? -stride : stride;
    std::uint8_t* dst = turned.row(y);
    for (int x = 0; x < h; ++x, src += step, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  bitmap = std::move(turned);
}

}  // namespace

void RotateLeft90(Bitmap& bitmap) { QuarterTurn(bitmap, false); }

void RotateRight90(Bitmap& bitmap) { QuarterTurn(bitmap, true); }

void Rotate180(Bitmap& bitmap) {
  bitmap.ConvertTo24();
  const int w = bitmap.width();
  const int h = bitmap.height();
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    SwapRowsReversed(bitmap.row(top), bitmap.row(bottom), w);
  if (h % 2 == 1) ReverseRow(bitmap.row(h / 2), w);
}

void MirrorLeftRight(Bitmap& bitmap) {
  bitmap.ConvertTo24();
  for (int y = 0; y < bitmap.height(); ++y) ReverseRow(bitmap.row(y), bitmap.width());
}

void FlipTopBottom(Bitmap& bitmap) {
  bitmap.ConvertTo24();
  const std::ptrdiff_t bytes = std::ptrdiff_t{3} * bitmap.width();
  for (int top = 0, bottom = bitmap.height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(bitmap.row(top), bitmap.row(top) + bytes, bitmap.row(bottom));
}

}  // namespace zelu
