#include "engine/formats/pcx_writer.h"

#include "engine/formats/byte_writer.h"

namespace zelu {

namespace {

constexpr int kDefaultDpi = 72;

// One plane line: a byte of 0xC0 | count (1 to 63) followed by the repeated value; single
// values below 0xC0 stand for themselves.
void AppendRunLengthLine(ByteWriter& out, const std::vector<std::uint8_t>& line) {
  std::size_t i = 0;
  while (i < line.size()) {
    const std::uint8_t value = line[i];
    std::size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == value) ++run;
    if (run > 1 || value >= 0xC0) out.U8(0xC0 | static_cast<std::uint32_t>(run));
    out.U8(value);
    i += run;
  }
}

void AppendPcx(ByteWriter& out, const Bitmap& bitmap, int x_dpi, int y_dpi) {
  // Plane lines have an even length.
  const int bytes_per_line = (bitmap.width() + 1) & ~1;
  const std::size_t header_start = out.size();
  out.U8(0x0A);  // ZSoft
  out.U8(5);     // version 3.0 and later, 24-bit capable
  out.U8(1);     // run-length encoding
  out.U8(8);     // bits per pixel per plane
  out.U16(0);
  out.U16(0);
  out.U16(static_cast<std::uint32_t>(bitmap.width() - 1));
  out.U16(static_cast<std::uint32_t>(bitmap.height() - 1));
  out.U16(static_cast<std::uint32_t>(x_dpi > 0 ? x_dpi : kDefaultDpi));
  out.U16(static_cast<std::uint32_t>(y_dpi > 0 ? y_dpi : kDefaultDpi));
  out.Zeros(48);  // 16-colour palette, unused
  out.U8(0);      // reserved
  out.U8(3);      // planes: red, green, blue
  out.U16(static_cast<std::uint32_t>(bytes_per_line));
  out.U16(1);  // colour palette information
  out.U16(0);  // screen size
  out.U16(0);
  out.Zeros(128 - (out.size() - header_start));

  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytes_per_line), 0);
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* row = bitmap.row(y);
    for (int plane = 2; plane >= 0; --plane) {  // BGR rows, planes in RGB order
      for (int x = 0; x < bitmap.width(); ++x) line[x] = row[3 * x + plane];
      AppendRunLengthLine(out, line);
    }
  }
}

bool FitsPcx(const Bitmap& bitmap) {
  return bitmap.width() <= 0xFFFE && bitmap.height() <= 0x10000;
}

}  // namespace

bool EncodePcx(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out) {
  if (!FitsPcx(bitmap)) return false;
  out.clear();
  ByteWriter writer(out);
  AppendPcx(writer, bitmap, x_dpi, y_dpi);
  return true;
}

bool EncodeDcx(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out) {
  if (!FitsPcx(bitmap)) return false;
  constexpr std::uint32_t kMagic = 987654321;
  constexpr int kPageSlots = 1024;  // offsets, the list ended by a zero
  constexpr std::uint32_t kFirstPage = 4 + 4 * kPageSlots;
  out.clear();
  ByteWriter writer(out);
  writer.U32(kMagic);
  writer.U32(kFirstPage);
  writer.Zeros(4 * (kPageSlots - 1));
  AppendPcx(writer, bitmap, x_dpi, y_dpi);
  return true;
}

}  // namespace zelu
