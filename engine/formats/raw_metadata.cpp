#include "formats/raw_metadata.h"

namespace zelu {

// No RAW decoder is linked in yet, so no RAW file can be identified: the EXIF tokens of
// RAW files stay empty until the decoder's identification fills this in.
bool ReadRawMetadata(const std::string& /*path*/, RawMetadata& metadata) {
  metadata = {};
  return false;
}

}  // namespace zelu
