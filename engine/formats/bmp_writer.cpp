/*
 * Writes a BMP file into memory: file header, DIB header, then the rows, in that order.
 */
#include "engine/formats/bmp_writer.h"

#include <limits>

#include "engine/formats/byte_writer.h"
#include "engine/formats/dib_writer.h"

namespace zelu {

bool EncodeBmp(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out) {
  constexpr std::uint32_t kFileHeaderSize = 14;
  constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kDibHeaderSize;
  const std::uint64_t pixel_bytes = DibPixelBytes(bitmap.width(), bitmap.height());
  // The file stores its size in 32 bits. Subtracting the offset from the limit avoids an
  // overflowing sum, and refusing before clear() leaves the caller's vector untouched.
  if (pixel_bytes > std::numeric_limits<std::uint32_t>::max() - kPixelOffset) return false;
  out.clear();
  out.reserve(kPixelOffset + pixel_bytes);
  ByteWriter writer(out);
  writer.U8('B');
  writer.U8('M');
  writer.U32(static_cast<std::uint32_t>(kPixelOffset + pixel_bytes));
  writer.U32(0);  // reserved
  writer.U32(kPixelOffset);
  AppendDibHeader(writer, bitmap.width(), bitmap.height(), static_cast<std::uint32_t>(pixel_bytes),
                  DotsPerInchToPerMetre(x_dpi), DotsPerInchToPerMetre(y_dpi));
  AppendDibRows(writer, bitmap);
  return true;
}

}  // namespace zelu
