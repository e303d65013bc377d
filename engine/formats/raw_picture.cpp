#include "formats/raw_picture.h"

namespace zelu {

// No RAW decoder yet: every RAW file counts as unreadable until the LibRaw reader
// replaces this body.
bool LoadRawPicture(Bitmap& bitmap, const std::string& /*path*/, int /*size_mode*/) {
  bitmap.Reset(0, 0);
  return false;
}

}  // namespace zelu
