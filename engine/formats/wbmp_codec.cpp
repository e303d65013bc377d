#include "engine/formats/wbmp_codec.h"

#include "engine/core/pixel_limit.h"

namespace zelu {

namespace {

// A multi-byte integer: seven bits per byte, most significant first, the top bit set on
// every byte but the last.
bool ReadMultiByte(std::span<const std::uint8_t> bytes, std::size_t& pos, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < 5 && pos < bytes.size(); ++i) {
    const std::uint8_t b = bytes[pos++];
    if (value > (0xFFFFFFFFu >> 7)) return false;
    value = value << 7 | (b & 0x7F);
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  std::size_t pos = 0;
  std::uint32_t type, width, height;
  if (!ReadMultiByte(bytes, pos, type) || type != 0) return false;
  // The fixed header byte; extension headers are not used by type 0.
  if (pos >= bytes.size() || (bytes[pos++] & 0x80) != 0) return false;
  if (!ReadMultiByte(bytes, pos, width) || !ReadMultiByte(bytes, pos, height)) return false;
  if (!WithinPixelLimit(width, height)) return false;
  const std::size_t row_bytes = (width + 7) / 8;
  if ((bytes.size() - pos) / row_bytes < height) return false;

  out.Reset(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* src = bytes.data() + pos + row_bytes * y;
    std::uint8_t* dst = out.row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < width; ++x, dst += 3) {
      // 1 is white.
      const std::uint8_t v = (src[x / 8] >> (7 - x % 8) & 1) ? 255 : 0;
      dst[0] = dst[1] = dst[2] = v;
    }
  }
  return true;
}

}  // namespace

bool DecodeWbmp(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
