#include "engine/formats/dib_writer.h"

#include <span>

namespace zelu {

std::uint64_t DibPixelBytes(int width, int height) {
  return static_cast<std::uint64_t>(Bitmap::StrideFor(width, 24)) *
         static_cast<std::uint64_t>(height);
}

void AppendDibHeader(ByteWriter& out, int width, int height_field, std::uint32_t image_bytes,
                     int pixels_per_metre_x, int pixels_per_metre_y) {
  out.U32(kDibHeaderSize);
  out.I32(width);
  out.I32(height_field);
  out.U16(1);   // planes
  out.U16(24);  // bits per pixel
  out.U32(0);   // uncompressed
  out.U32(image_bytes);
  out.I32(pixels_per_metre_x);
  out.I32(pixels_per_metre_y);
  out.U32(0);  // colours used
  out.U32(0);  // important colours
}

void AppendDibRows(ByteWriter& out, const Bitmap& bitmap) {
  const std::size_t row_bytes = static_cast<std::size_t>(Bitmap::StrideFor(bitmap.width(), 24));
  for (int y = bitmap.height() - 1; y >= 0; --y) {
    // The bitmap's rows are already 24-bit BGR padded to 4 bytes, as a DIB wants them;
    // only the padding bytes are not guaranteed to be zero.
    const std::uint8_t* row = bitmap.row(y);
    const std::size_t pixel_bytes = static_cast<std::size_t>(bitmap.width()) * 3;
    out.Bytes(std::span(row, pixel_bytes));
    out.Zeros(row_bytes - pixel_bytes);
  }
}

int DotsPerInchToPerMetre(int dots_per_inch) {
  if (dots_per_inch <= 0) return 0;
  // dpi / 0.0254, rounded: (dpi * 10000 + 127) / 254
  return static_cast<int>((static_cast<std::int64_t>(dots_per_inch) * 10000 + 127) / 254);
}

}  // namespace zelu
