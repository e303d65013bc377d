/*
 * Resizes a bitmap by one of three routes: a raw copy, a nearest-neighbour stretch or fixed-point
 * bilinear interpolation. ResizeBilinear picks the route from the sizes and sets dst's size and
 * format before Interpolate runs, which takes its target dimensions from dst. Column positions are
 * computed once per resize and reused for every row.
 */
#include "engine/imaging/resize_bilinear.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zelu {

namespace {

constexpr int kFractionBits = 15;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;
constexpr std::int64_t kFractionMask = kOne - 1;

void CopySameFormat(Bitmap& dst, const Bitmap& src) {
  dst.Reset(src.width(), src.height(), src.bits_per_pixel());
  if (src.byte_size() > 0) std::memcpy(dst.data(), src.data(), src.byte_size());
}

// Nearest-neighbour stretch for sizes too small to interpolate.
void Stretch(Bitmap& dst, const Bitmap& src, int width, int height) {
  dst.Reset(width, height, src.bits_per_pixel());
  if (src.empty()) {
    if (dst.byte_size() > 0) std::memset(dst.data(), 0, dst.byte_size());
    return;
  }
  const int bpp = src.bytes_per_pixel();
  for (int y = 0; y < height; ++y) {
    // Rounding down keeps the index below src.height(): 2 rows stretched to 5 read source rows 0,
    // 0, 0, 1, 1. The 64-bit product avoids overflow.
    const std::uint8_t* in = src.row(static_cast<int>(std::int64_t{y} * src.height() / height));
    std::uint8_t* out = dst.row(y);
    for (int x = 0; x < width; ++x) {
      const std::int64_t source_x = std::int64_t{x} * src.width() / width;
      std::memcpy(out + x * bpp, in + source_x * bpp, bpp);
    }
  }
}

// One output column: byte offsets of its two source columns and the fraction u.
struct ColumnTap {
  int offset0;
  int offset1;
  int fraction;
};

std::vector<ColumnTap> ColumnTaps(int source_width, int width, int source_bpp) {
  // Dividing by width rather than width - 1 keeps c0 + 1 inside the source. From 5 columns to 8
  // the step is 16384, half a column: output 3 sits at 1.5 and blends columns 1 and 2 equally,
  // while output 7 blends columns 4 and 3.
  const std::int64_t step = (std::int64_t{source_width - 1} << kFractionBits) / width;
  std::vector<ColumnTap> taps(width);
  for (int i = 0; i < width; ++i) {
    const std::int64_t position = i * step;
    // The last column interpolates backwards from the final source column.
    const int c0 = i < width - 1 ? static_cast<int>(position >> kFractionBits) : source_width - 1;
    const int c1 = i < width - 1 ? c0 + 1 : source_width - 2;
    taps[i] = {c0 * source_bpp, c1 * source_bpp, static_cast<int>(position & kFractionMask)};
  }
  return taps;
}

template <int kSourceBpp>
void Interpolate(Bitmap& dst, const Bitmap& src) {
  const int width = dst.width();
  const int height = dst.height();
  const std::vector<ColumnTap> columns = ColumnTaps(src.width(), width, kSourceBpp);
  const std::int64_t step = (std::int64_t{src.height() - 1} << kFractionBits) / height;
  for (int j = 0; j < height; ++j) {
    const std::int64_t position = j * step;
    const int r0 = j < height - 1 ? static_cast<int>(position >> kFractionBits) : src.height() - 1;
    const int r1 = j < height - 1 ? r0 + 1 : src.height() - 2;
    const int t1 = static_cast<int>(position & kFractionMask);
    const int t0 = static_cast<int>(kOne) - t1;
    const std::uint8_t* upper = src.row(r0);
    const std::uint8_t* lower = src.row(r1);
    std::uint8_t* out = dst.row(j);
    for (int i = 0; i < width; ++i, out += 3) {
      const ColumnTap& tap = columns[i];
      // Only one weight of each pair is truncated; the other takes the remainder, so all four add
      // up to exactly kOne and a uniform area keeps its value. The largest product, 32767 * 32768,
      // still fits an int.
      const int w01 = (tap.fraction * t0) >> kFractionBits;
      const int w00 = t0 - w01;
      const int w11 = (tap.fraction * t1) >> kFractionBits;
      const int w10 = t1 - w11;
      const std::uint8_t* a0 = upper + tap.offset0;
      const std::uint8_t* a1 = upper + tap.offset1;
      const std::uint8_t* b0 = lower + tap.offset0;
      const std::uint8_t* b1 = lower + tap.offset1;
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(
            (a0[c] * w00 + a1[c] * w01 + b0[c] * w10 + b1[c] * w11) >> kFractionBits);
    }
  }
}

}  // namespace

void ResizeBilinear(Bitmap& dst, const Bitmap& src, int width, int height) {
  // Resetting dst would disturb the pixels still to be read, so an aliased call renders into a
  // separate bitmap first. The nested call has distinct arguments and recurses no further.
  if (&dst == &src) {
    Bitmap result;
    ResizeBilinear(result, src, width, height);
    dst = std::move(result);
    return;
  }
  if (width == src.width() && height == src.height()) {
    CopySameFormat(dst, src);
    return;
  }
  // This must precede Interpolate, which reads the second-to-last source row and column and
  // divides by the target size.
  if (src.width() < 3 || src.height() < 3 || width < 3 || height < 3) {
    Stretch(dst, src, width, height);
    return;
  }
  dst.Reset(width, height, 24);
  if (src.bits_per_pixel() == 32)
    Interpolate<4>(dst, src);
  else
    Interpolate<3>(dst, src);
}

void ResizeBilinearInPlace(Bitmap& bitmap, int width, int height) {
  if (width == bitmap.width() && height == bitmap.height()) return;
  ResizeBilinear(bitmap, bitmap, width, height);
}

void CopyBitmap24(const Bitmap& src, Bitmap& dst) {
  if (&dst == &src) {
    dst.ConvertTo24();
    return;
  }
  if (src.bits_per_pixel() == 24) {
    CopySameFormat(dst, src);
    return;
  }
  // Whatever is not 24-bit is read here as four bytes per pixel, with the fourth skipped.
  dst.Reset(src.width(), src.height(), 24);
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* in = src.row(y);
    std::uint8_t* out = dst.row(y);
    for (int x = 0; x < src.width(); ++x, in += 4, out += 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
}

// At an unchanged size the result is always 24-bit, whereas ResizeBilinear would keep a 32-bit
// source's format. The small-size stretch still keeps it.
void ScaleInto(const Bitmap& src, Bitmap& dst, int width, int height) {
  if (width == src.width() && height == src.height())
    CopyBitmap24(src, dst);
  else
    ResizeBilinear(dst, src, width, height);
}

}  // namespace zelu
