#include "engine/imaging/rotate_any.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "engine/core/pixel_limit.h"
#include "engine/core/rounding.h"
#include "engine/core/spare_cores.h"
#include "engine/imaging/image_proc.h"
#include "engine/imaging/resize_bilinear.h"

namespace zelu {

namespace {

// Width of the background frame put round the picture before a free rotation and cut
// off the result afterwards.
constexpr int kBorder = 3;

constexpr int kRowsPerPiece = 32;

// Turns src by quarters x 90 degrees counter-clockwise into a 24-bit dst: each target row
// is a source row or column, read from one end by stepping a pixel at a time.
void QuarterTurn(const Bitmap& src, Bitmap& dst, int quarters) {
  const int width = src.width();
  const int height = src.height();
  const bool sideways = quarters % 2 == 1;
  dst.Reset(sideways ? height : width, sideways ? width : height, 24);
  const std::ptrdiff_t bpp = src.bytes_per_pixel();
  for (int y = 0; y < dst.height(); ++y) {
    const std::uint8_t* in = nullptr;
    std::ptrdiff_t step = 0;
    switch (quarters) {
      case 0:
        in = src.row(y);
        step = bpp;
        break;
      case 1:  // target row y is source column width - 1 - y, read downward
        in = src.row(0) + (width - 1 - y) * bpp;
        step = src.stride();
        break;
      case 2:
        in = src.row(height - 1 - y) + (width - 1) * bpp;
        step = -bpp;
        break;
      default:  // target row y is source column y, read upward
        in = src.row(height - 1) + y * bpp;
        step = -src.stride();
        break;
    }
    std::uint8_t* out = dst.row(y);
    for (int x = 0; x < dst.width(); ++x, in += step, out += 3) std::memcpy(out, in, 3);
  }
}

// The weights of each axis sum to exactly 1, so a uniform area should keep its value, but
// their floating-point sum falls a few units in the last place short about a third of the
// time, and plain truncation would then give value - 1 (a white background turning 254).
// Truncating sum + tolerance, far above that rounding error and far below any real
// difference, truncates the exact value instead.
constexpr double kTruncationTolerance = 1e-7;

// Byte values as doubles: a table read is cheaper than a conversion per sample.
constexpr auto kByteValue = [] {
  std::array<double, 256> values{};
  for (int i = 0; i < 256; ++i) values[i] = i;
  return values;
}();

// Cubic convolution weights (parameter -1) of the samples at offsets -1, 0, 1 and 2 from
// the truncated coordinate, for the fraction t.
void CubicWeights(double t, double weights[4]) {
  weights[0] = -t * (1.0 - t) * (1.0 - t);
  weights[1] = 1.0 - 2.0 * t * t + t * t * t;
  weights[2] = t * (1.0 + t - t * t);
  weights[3] = -t * t * (1.0 - t);
}

class FreeRotation {
 public:
  FreeRotation(const Bitmap& src, std::uint32_t background, double angle)
      : src_(src),
        background_{static_cast<std::uint8_t>((background >> 16) & 0xff),
                    static_cast<std::uint8_t>((background >> 8) & 0xff),
                    static_cast<std::uint8_t>(background & 0xff)},
        framed_width_(src.width() + 2 * kBorder),
        framed_height_(src.height() + 2 * kBorder) {
    const double theta = angle * std::numbers::pi / 180.0;
    cos_ = std::cos(theta);
    sin_ = std::sin(theta);
    turned_width_ = static_cast<int>(RoundHalfEven(std::fabs(cos_) * (framed_width_ - 1) +
                                                   std::fabs(sin_) * (framed_height_ - 1)));
    turned_height_ = static_cast<int>(RoundHalfEven(std::fabs(sin_) * (framed_width_ - 1) +
                                                    std::fabs(cos_) * (framed_height_ - 1)));
  }

  // Size of the result once the frame is cut off again.
  int width() const { return turned_width_ - 2 * kBorder; }
  int height() const { return turned_height_ - 2 * kBorder; }

  void Render(Bitmap& dst) const {
    dst.Reset(width(), height(), 24);
    const double source_cx = (framed_width_ - 1) / 2.0;
    const double source_cy = (framed_height_ - 1) / 2.0;
    const double turned_cx = (turned_width_ - 1) / 2.0;
    const double turned_cy = (turned_height_ - 1) / 2.0;
    // Each target row depends on the source alone, so spare cores may take rows.
    ForEachPiece(dst.height(), kRowsPerPiece, [&](int first, int end) {
      for (int r = first + kBorder; r < end + kBorder; ++r) {
        std::uint8_t* out = dst.row(r - kBorder);
        for (int i = kBorder; i < turned_width_ - kBorder; ++i, out += 3) {
          const double x = (i - turned_cx) * cos_ - (r - turned_cy) * sin_ + source_cx;
          const double y = (i - turned_cx) * sin_ + (r - turned_cy) * cos_ + source_cy;
          Sample(x, y, out);
        }
      }
    });
  }

 private:
  // The framed picture's pixel at (x, y); everything outside the picture is background.
  const std::uint8_t* FramedPixel(int x, int y) const {
    x -= kBorder;
    y -= kBorder;
    if (x < 0 || y < 0 || x >= src_.width() || y >= src_.height()) return background_;
    return src_.row(y) + x * src_.bytes_per_pixel();
  }

  // The 4 x 4 framed pixels from (left, top), found directly when all lie inside the
  // picture, which is the case almost everywhere.
  void GatherNeighbourhood(int left, int top, const std::uint8_t* pixels[4][4]) const {
    const int x = left - kBorder;
    const int y = top - kBorder;
    if (x >= 0 && y >= 0 && x + 3 < src_.width() && y + 3 < src_.height()) {
      const int bpp = src_.bytes_per_pixel();
      for (int k = 0; k < 4; ++k) {
        const std::uint8_t* row = src_.row(y + k) + x * bpp;
        for (int m = 0; m < 4; ++m) pixels[k][m] = row + m * bpp;
      }
      return;
    }
    for (int k = 0; k < 4; ++k)
      for (int m = 0; m < 4; ++m) pixels[k][m] = FramedPixel(left + m, top + k);
  }

  // Conversions to int truncate toward zero like std::trunc, without its library call;
  // coordinates and sums are far inside the int range.
  void Sample(double x, double y, std::uint8_t* out) const {
    const int whole_x = static_cast<int>(x);
    const int whole_y = static_cast<int>(y);
    double weight_x[4];
    double weight_y[4];
    CubicWeights(x - whole_x, weight_x);
    CubicWeights(y - whole_y, weight_y);
    const int left = whole_x - 1;
    const int top = whole_y - 1;
    const std::uint8_t* pixels[4][4];
    GatherNeighbourhood(left, top, pixels);
    double sum[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 4; ++k) {
      double row_sum[3] = {0.0, 0.0, 0.0};
      for (int m = 0; m < 4; ++m)
        for (int c = 0; c < 3; ++c) row_sum[c] += weight_x[m] * kByteValue[pixels[k][m][c]];
      for (int c = 0; c < 3; ++c) sum[c] += weight_y[k] * row_sum[c];
    }
    for (int c = 0; c < 3; ++c)
      out[c] = static_cast<std::uint8_t>(
          std::clamp(static_cast<int>(sum[c] + kTruncationTolerance), 0, 255));
  }

  const Bitmap& src_;
  const std::uint8_t background_[3];  // blue, green, red
  const int framed_width_;
  const int framed_height_;
  double cos_ = 1.0;
  double sin_ = 0.0;
  int turned_width_ = 0;
  int turned_height_ = 0;
};

bool Rotate(const Bitmap& src, Bitmap& dst, std::uint32_t background, double angle) {
  if (src.empty() || !std::isfinite(angle)) return false;
  if (angle == 0.0) {
    CopyBitmap24(src, dst);
    return true;
  }
  if (std::fmod(angle, 90.0) == 0.0) {
    const int quarters = (static_cast<int>(std::fmod(angle, 360.0) / 90.0) + 4) % 4;
    QuarterTurn(src, dst, quarters);
    return true;
  }
  const FreeRotation rotation(src, background, angle);
  if (!WithinPixelLimit(rotation.width(), rotation.height())) return false;
  rotation.Render(dst);
  return true;
}

}  // namespace

bool RotateInto(const Bitmap& src, Bitmap& dst, std::uint32_t background, double angle) {
  return RunImageOperation(src, dst, [&](const Bitmap& source, Bitmap& result) {
    return Rotate(source, result, background, angle);
  });
}

bool RotateBitmap(Bitmap& bitmap, std::uint32_t background, double angle) {
  if (angle == 0.0) return true;
  return RotateInto(bitmap, bitmap, background, angle);
}

}  // namespace zelu
