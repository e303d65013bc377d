#include "engine/formats/dcx_codec.h"

#include "engine/formats/byte_access.h"
#include "engine/formats/pcx_codec.h"

namespace zelu {

namespace {
constexpr std::uint32_t kMagic = 987654321;
constexpr std::size_t kFirstOffsetAt = 4;
}  // namespace

bool DecodeDcx(std::span<const std::uint8_t> bytes, Bitmap& out) {
  out.Clear();
  if (bytes.size() < kFirstOffsetAt + 8 || LoadLe32(bytes.data()) != kMagic) return false;
  const std::uint32_t first = LoadLe32(bytes.data() + kFirstOffsetAt);
  // The page must lie past the offset table's first entry and its terminator.
  if (first < kFirstOffsetAt + 8 || first >= bytes.size()) return false;
  // The page ends where the next one starts, when there is a next one.
  const std::uint32_t next = LoadLe32(bytes.data() + kFirstOffsetAt + 4);
  const std::size_t end = next > first && next <= bytes.size() ? next : bytes.size();
  return DecodePcx(bytes.subspan(first, end - first), out);
}

}  // namespace zelu
