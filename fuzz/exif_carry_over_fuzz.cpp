// The EXIF carry-over on arbitrary bytes as the source's block: parsing, editing, the new
// thumbnail and saving. A result must fit a JPEG marker and start with the EXIF header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/formats/exif_carry_over.h"

namespace {

// Small, so that the thumbnail is the picture itself and costs little per input.
const zelu::Bitmap& Written() {
  static const zelu::Bitmap bitmap = [] {
    zelu::Bitmap b(8, 6);
    b.Fill(40, 120, 200);
    return b;
  }();
  return bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> block =
      zelu::CarriedOverExifBlock(std::span<const std::uint8_t>(data, size), Written(), "Zelu fuzz",
                                 1, zelu::ExifContainer::kJpegSegment)
          .block;
  constexpr std::uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
  if (!block.empty() && (block.size() > 65533 || block.size() < sizeof kHeader ||
                         std::memcmp(block.data(), kHeader, sizeof kHeader) != 0))
    std::abort();
  return 0;
}
