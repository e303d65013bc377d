/*
 * Draws device-independent bitmaps onto a white output picture and maps logical metafile
 * coordinates to output pixels. Start must come first: it prepares the output, keeps a pointer to
 * it and sets the work budget that later draws use up. A draw checks its rectangles, pays for its
 * pixels, decodes the DIB and copies the nearest source pixels into the visible part of the
 * destination.
 */
#include "engine/formats/metafile_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/formats/bmp_codec.h"

namespace zelu {

namespace {

// Decoding and drawing may together touch 16 times the output's pixels plus one DIB at
// the pixel limit, so that a small file of many records cannot keep a run busy for hours.
constexpr std::uint64_t kWorkPerOutputPixel = 16;

// Far outside any picture, yet safe to add and subtract.
constexpr double kCoordinateLimit = 1e12;

// Scales the distance from the window origin, then adds the viewport origin. Logical 150 with
// window origin 100 and extent 200, viewport origin 10 and extent 100, gives 50 * 100 / 200 + 10 =
// 35. Rounding down, not toward zero, keeps the steps even on both sides of the origin.
std::int64_t MapAxis(std::int64_t logical, std::int64_t window_origin, std::int64_t window_extent,
                     std::int64_t viewport_origin, std::int64_t viewport_extent) {
  const double mapped =
      std::floor(static_cast<double>(logical - window_origin) *
                 static_cast<double>(viewport_extent) / static_cast<double>(window_extent)) +
      static_cast<double>(viewport_origin);
  // The clamp comes before the cast, because converting a double outside the integer's range is
  // undefined.
  return static_cast<std::int64_t>(std::clamp(mapped, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

std::int64_t MetafileMapping::X(std::int64_t logical) const {
  return MapAxis(logical, window_x, window_width, viewport_x, viewport_width);
}

std::int64_t MetafileMapping::Y(std::int64_t logical) const {
  return MapAxis(logical, window_y, window_height, viewport_y, viewport_height);
}

bool MetafileCanvas::Start(std::int64_t width, std::int64_t height, Bitmap& out) {
  if (!WithinPixelLimit(width, height)) return false;
  out.Reset(static_cast<int>(width), static_cast<int>(height));
  out.Fill(255, 255, 255);
  // Only the pointer is kept, so the bitmap must outlive the drawing.
  out_ = &out;
  // A 100 x 100 output gets 160,000 pixels of work plus the pixel limit.
  work_left_ = static_cast<std::uint64_t>(width * height) * kWorkPerOutputPixel +
               static_cast<std::uint64_t>(CurrentPixelLimit().max_pixels);
  drew_anything_ = false;
  return true;
}

bool MetafileCanvas::DrawDib(std::span<const std::uint8_t> header,
                             std::span<const std::uint8_t> bits, const DibSource& source,
                             const OutputRect& dest) {
  DibShape shape;
  if (!ReadDibShape(header, shape)) return false;
  if (source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
      source.x + source.width > shape.width || source.y + source.height > shape.height)
    return false;
  if (dest.right <= dest.left || dest.bottom <= dest.top) return false;

  // Clips to the output; a destination wholly outside it leaves an empty range and counts as zero
  // pixels drawn.
  const std::int64_t left = std::max<std::int64_t>(dest.left, 0);
  const std::int64_t right = std::min<std::int64_t>(dest.right, out_->width());
  const std::int64_t top = std::max<std::int64_t>(dest.top, 0);
  const std::int64_t bottom = std::min<std::int64_t>(dest.bottom, out_->height());
  const std::uint64_t drawn = right > left && bottom > top
                                  ? static_cast<std::uint64_t>((right - left) * (bottom - top))
                                  : 0;
  // The whole DIB is charged, not just the source rectangle, since all of it gets decoded. The
  // charge is taken before decoding, so a DIB that then fails to decode has still used up budget.
  const std::uint64_t work = static_cast<std::uint64_t>(shape.width) * shape.height + drawn;
  if (work > work_left_) return false;
  work_left_ -= work;

  Bitmap dib;
  if (!DecodeDib(header, bits, dib)) return false;
  drew_anything_ = true;
  // A valid DIB outside the output still counts as drawn.
  if (drawn == 0) return true;

  // Turns a y measured from the bottom into one from the top: in a DIB 100 rows high, y 10 with
  // height 30 starts at row 60.
  const std::int64_t source_top =
      source.y_from_bottom && shape.bottom_up ? shape.height - source.y - source.height : source.y;
  const std::int64_t dest_width = dest.right - dest.left;
  const std::int64_t dest_height = dest.bottom - dest.top;
  // The source pixel under each output pixel's centre.
  std::vector<int> source_column(right - left);
  for (std::int64_t x = left; x < right; ++x) {
    // Doubling the terms keeps the half-pixel centre in integers: 4 source pixels over 2 columns
    // pick 1 and 3. Counting from dest.left, not the clipped edge, keeps the visible part in place
    // when the rest is cut off.
    source_column[x - left] =
        static_cast<int>(source.x + (2 * (x - dest.left) + 1) * source.width / (2 * dest_width));
  }
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::int64_t sy =
        source_top + (2 * (y - dest.top) + 1) * source.height / (2 * dest_height);
    const std::uint8_t* src = dib.row(static_cast<int>(sy));
    std::uint8_t* dst = out_->row(static_cast<int>(y)) + 3 * left;
    for (const int sx : source_column) {
      const std::uint8_t* p = src + 3 * sx;
      *dst++ = p[0];
      *dst++ = p[1];
      *dst++ = p[2];
    }
  }
  return true;
}

}  // namespace zelu
