#include "engine/formats/targa_writer.h"

#include <span>
#include <string_view>

#include "engine/formats/byte_writer.h"

namespace zelu {

bool EncodeTarga(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
  if (bitmap.width() > 0xFFFF || bitmap.height() > 0xFFFF) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(bitmap.width()) * 3;
  out.clear();
  out.reserve(18 + row_bytes * static_cast<std::size_t>(bitmap.height()) + 26);
  ByteWriter writer(out);
  writer.U8(0);     // no image id
  writer.U8(0);     // no colour map
  writer.U8(2);     // uncompressed true colour
  writer.Zeros(5);  // no colour map: first entry, length, entry size
  writer.U16(0);    // x origin
  writer.U16(0);    // y origin
  writer.U16(static_cast<std::uint32_t>(bitmap.width()));
  writer.U16(static_cast<std::uint32_t>(bitmap.height()));
  writer.U8(24);
  writer.U8(0);  // bottom-left origin, no alpha bits
  for (int y = bitmap.height() - 1; y >= 0; --y) writer.Bytes(std::span(bitmap.row(y), row_bytes));
  // Version 2 footer: no extension or developer area.
  writer.U32(0);
  writer.U32(0);
  constexpr std::string_view kSignature("TRUEVISION-XFILE.\0", 18);
  for (char c : kSignature) writer.U8(static_cast<std::uint8_t>(c));
  return true;
}

}  // namespace zelu
