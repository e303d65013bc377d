// Opening a camera RAW file with LibRaw. LibRaw keeps all of its state in the processor
// object, so every call makes its own processor and calls on several threads need no
// lock.
#pragma once

#include <libraw/libraw.h>

#include <memory>
#include <string>

namespace zelu {

// LibRaw with the checks its public interface lacks.
class RawProcessor : public LibRaw {
 public:
  using LibRaw::LibRaw;

  // LibRaw 0.20 reads a "layer" preview (TIFF compression 0) as colours x its stored
  // length into a buffer of colours x width x height, so a file that stores a longer
  // preview than its size needs overflows the buffer. False for such a file.
  bool PreviewUnpackIsSafe() const;
};

// A new processor that has opened and identified the file, set to apply only the
// rotation part of the camera orientation; null when LibRaw does not take the file.
std::unique_ptr<RawProcessor> OpenRaw(const std::string& path);

// The camera orientation as a clockwise angle: 0, 90, 180 or 270. Mirrored orientations,
// which cameras do not write, count as 0.
int OrientationAngle(const LibRaw& processor);

// Whether the picture at full resolution and the RAW data LibRaw would unpack are both
// within the pixel limit.
bool RawWithinPixelLimit(const LibRaw& processor);

}  // namespace zelu
