#include "engine/formats/metafile_codec.h"

#include "engine/formats/byte_access.h"
#include "engine/formats/emf_codec.h"
#include "engine/formats/wmf_codec.h"

namespace zelu {

bool DecodeMetafile(std::span<const std::uint8_t> bytes, Bitmap& out) {
  // An EMF starts with its header record, type 1, which no WMF header starts with:
  // a placeable WMF starts with its key and a plain one with type 1 or 2 and 9 words.
  const bool enhanced = bytes.size() >= 4 && LoadLe32(bytes.data()) == 1;
  return enhanced ? DecodeEmf(bytes, out) : DecodeWmf(bytes, out);
}

}  // namespace zelu
