/*
 * Manages the engine's pixel memory: allocation, moves, copies and conversion between 3 and 4
 * bytes per pixel. Reset is the central step, through which the sizing constructor, Clone and
 * ConvertTo32 get their memory after the format check and the budget reservation. Stride and
 * capacity are kept apart from width and height, so a buffer can be larger than the picture it
 * holds.
 */
#include "engine/core/bitmap.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/memory_budget.h"
#include "engine/core/pixel_limit.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

// Runs before Reset changes any member, so a rejected size leaves the bitmap as it was.
void CheckFormat(int width, int height, int bits_per_pixel) {
  if (bits_per_pixel != 24 && bits_per_pixel != 32)
    throw std::invalid_argument("bitmap must be 24 or 32 bits per pixel");
  if (width < 0 || height < 0)
    throw std::invalid_argument(Format(Tr("%lld x %lld is no usable picture size"),
                                       static_cast<long long>(width),
                                       static_cast<long long>(height)));
  // An empty bitmap (a side of 0) is fine; anything else must be a picture we may hold.
  if (width > 0 && height > 0) RequireWithinPixelLimit(width, height);
}

}  // namespace

std::ptrdiff_t Bitmap::StrideFor(int width, int bits_per_pixel) {
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(width) * (bits_per_pixel / 8);
  // Rounds up to a multiple of 4: 5 pixels at 24 bits take 15 bytes and get a stride of 16.
  return (bytes + 3) & ~std::ptrdiff_t{3};
}

Bitmap::Bitmap(int width, int height, int bits_per_pixel) {
  Reset(width, height, bits_per_pixel);
  // Reset leaves the contents unspecified, so the zeroing happens here and covers the row padding
  // too.
  if (byte_size() > 0) std::memset(data_.get(), 0, byte_size());
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    data_ = std::move(other.data_);
    // The source must lose its capacity along with its buffer; otherwise a later Reset on it would
    // skip the allocation and leave a null pointer.
    capacity_ = std::exchange(other.capacity_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    bits_per_pixel_ = std::exchange(other.bits_per_pixel_, 24);
    stride_ = std::exchange(other.stride_, 0);
  }
  return *this;
}

Bitmap Bitmap::Clone() const {
  Bitmap copy;
  copy.Reset(width_, height_, bits_per_pixel_);
  if (byte_size() > 0) std::memcpy(copy.data_.get(), data_.get(), byte_size());
  return copy;
}

void Bitmap::Reset(int width, int height, int bits_per_pixel) {
  CheckFormat(width, height, bits_per_pixel);
  const std::ptrdiff_t stride = StrideFor(width, bits_per_pixel);
  const std::size_t needed = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  // A reading's bitmap draws on the memory budget like the rest of its need.
  if (!ReserveReadingMemory(static_cast<std::int64_t>(needed))) throw std::bad_alloc();
  if (needed > capacity_) {
    // The new block is allocated before the old one is released, so both exist for a moment, and a
    // failed allocation leaves the bitmap unchanged. Old pixels are not carried over.
    data_.reset(new std::uint8_t[needed]);
    capacity_ = needed;
  }
  width_ = width;
  height_ = height;
  bits_per_pixel_ = bits_per_pixel;
  stride_ = stride;
}

void Bitmap::Clear() {
  data_.reset();
  capacity_ = 0;
  width_ = height_ = 0;
  stride_ = 0;
  bits_per_pixel_ = 24;
}

void Bitmap::Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha) {
  // With 3 bytes per pixel alpha is ignored; the padding at the end of each row is not written.
  const int bpp = bytes_per_pixel();
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = row(y);
    for (int x = 0; x < width_; ++x, p += bpp) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
      if (bpp == 4) p[3] = alpha;
    }
  }
}

void Bitmap::ConvertTo24() {
  if (bits_per_pixel_ == 24) return;
  // Rows only shrink, so the conversion can run in place from the top.
  const std::ptrdiff_t new_stride = StrideFor(width_, 24);
  for (int y = 0; y < height_; ++y) {
    // Source and target share the buffer: at width 5 row 1 moves from byte 20 to byte 16, so no
    // write reaches a pixel still to be read. The capacity stays as it was.
    const std::uint8_t* src = data_.get() + y * stride_;
    std::uint8_t* dst = data_.get() + y * new_stride;
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t b = src[4 * x], g = src[4 * x + 1], r = src[4 * x + 2];
      dst[3 * x] = b;
      dst[3 * x + 1] = g;
      dst[3 * x + 2] = r;
    }
  }
  bits_per_pixel_ = 24;
  stride_ = new_stride;
}

void Bitmap::ConvertTo32() {
  if (bits_per_pixel_ == 32) return;
  // Rows grow here, so writing in place would overwrite unread pixels. Both buffers are held until
  // the move, and if Reset throws the 24-bit picture is intact.
  Bitmap wide;
  wide.Reset(width_, height_, 32);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* src = row(y);
    std::uint8_t* dst = wide.row(y);
    for (int x = 0; x < width_; ++x) {
      dst[4 * x] = src[3 * x];
      dst[4 * x + 1] = src[3 * x + 1];
      dst[4 * x + 2] = src[3 * x + 2];
      dst[4 * x + 3] = 255;
    }
  }
  *this = std::move(wide);
}

}  // namespace zelu
