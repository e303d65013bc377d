#include "engine/formats/wbmp_writer.h"

#include "engine/formats/bilevel_rows.h"
#include "engine/formats/byte_writer.h"

namespace zelu {

namespace {

// Seven bits per byte, most significant group first, the high bit marking a continuation.
void AppendMultiByteInteger(ByteWriter& out, std::uint32_t value) {
  int shift = 28;
  while (shift > 0 && (value >> shift) == 0) shift -= 7;
  for (; shift > 0; shift -= 7) out.U8(0x80 | ((value >> shift) & 0x7F));
  out.U8(value & 0x7F);
}

}  // namespace

bool EncodeWbmp(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
  out.clear();
  ByteWriter writer(out);
  writer.U8(0);  // type 0
  writer.U8(0);  // fixed header
  AppendMultiByteInteger(writer, static_cast<std::uint32_t>(bitmap.width()));
  AppendMultiByteInteger(writer, static_cast<std::uint32_t>(bitmap.height()));
  std::vector<std::uint8_t> line(static_cast<std::size_t>(BilevelRowBytes(bitmap.width())));
  for (int y = 0; y < bitmap.height(); ++y) {
    PackBilevelRow(bitmap.row(y), bitmap.width(), /*light_bit=*/1, line.data());
    writer.Bytes(line);
  }
  return true;
}

}  // namespace zelu
