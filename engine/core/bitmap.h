// The one pixel container of the engine: 24-bit BGR or 32-bit BGRA, row 0 at the top,
// rows padded to 4 bytes so that they can be handed to codecs and Qt without copying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zelu {

class Bitmap {
 public:
  Bitmap() = default;
  // A zero-filled bitmap; bits_per_pixel is 24 or 32.
  Bitmap(int width, int height, int bits_per_pixel = 24);

  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Copies are explicit: whole pictures are too large to copy by accident.
  Bitmap Clone() const;

  int width() const { return width_; }
  int height() const { return height_; }
  int bits_per_pixel() const { return bits_per_pixel_; }
  int bytes_per_pixel() const { return bits_per_pixel_ / 8; }
  std::ptrdiff_t stride() const { return stride_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  std::size_t byte_size() const { return static_cast<std::size_t>(stride_) * height_; }

  std::uint8_t* row(int y) { return data_.get() + y * stride_; }
  const std::uint8_t* row(int y) const { return data_.get() + y * stride_; }
  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }

  // Resizes to width x height; the pixel memory is kept when it is large enough, so a
  // working bitmap refilled for every picture does not reallocate. Contents are
  // unspecified afterwards; Fill them when that matters.
  void Reset(int width, int height, int bits_per_pixel = 24);
  // Empties the bitmap (width and height 0) and releases its memory.
  void Clear();
  void Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha = 255);

  // Converts in place: 32 to 24 drops alpha, 24 to 32 adds alpha 255.
  void ConvertTo24();
  void ConvertTo32();

  static std::ptrdiff_t StrideFor(int width, int bits_per_pixel);

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t capacity_ = 0;
  int width_ = 0;
  int height_ = 0;
  int bits_per_pixel_ = 24;
  std::ptrdiff_t stride_ = 0;
};

}  // namespace zelu
