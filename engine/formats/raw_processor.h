// Opening a camera RAW file with LibRaw. LibRaw keeps all of its state in the processor
// object, so every call makes its own processor and calls on several threads need no
// lock.
#pragma once

#include <libraw/libraw.h>

#include <memory>
#include <string>

namespace zelu {

// A new processor that has opened and identified the file, set to apply only the
// rotation part of the camera orientation; null when LibRaw does not take the file.
std::unique_ptr<LibRaw> OpenRaw(const std::string& path);

// The camera orientation as a clockwise angle: 0, 90, 180 or 270. Mirrored orientations,
// which cameras do not write, count as 0.
int OrientationAngle(const LibRaw& processor);

// Whether the picture at full resolution and the RAW data LibRaw would unpack are both
// within the pixel limit.
bool RawWithinPixelLimit(const LibRaw& processor);

}  // namespace zelu
