// Camera RAW files are read in a process of their own (zelu-raw-reader): LibRaw 0.20 ends
// the whole process on some damaged files (its fortified string copies abort), and one bad
// file must not end a batch of thousands, or the window. A reader that cannot be started,
// dies or answers nonsense reads as a file that cannot be read.
#pragma once

#include <string>

#include "engine/core/bitmap.h"
#include "engine/formats/raw_identify.h"

namespace zelu {

// LoadRawPictureInProcess in the reader process; a picture larger than the pixel limit is
// marked as refused on this thread, as the other readers do. Throws std::runtime_error
// when the reader cannot be started. RAW files always decode at half size, so the size
// mode changes nothing.
bool LoadRawPicture(Bitmap& bitmap, const std::string& path, int size_mode);

// IdentifyRawInProcess in the reader process.
bool IdentifyRaw(const std::string& path, RawIdentity& identity);

}  // namespace zelu
