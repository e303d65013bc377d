#include "engine/formats/raw_processor.h"

#include "engine/core/file_io.h"
#include "engine/core/pixel_limit.h"

namespace zelu {

namespace {

// LibRaw's orientation code: bit 0 mirrors left to right, bit 1 top to bottom, bit 2
// exchanges the axes.
int AngleOfFlip(int flip) {
  switch (flip) {
    case 3:
      return 180;
    case 5:
      return 270;
    case 6:
      return 90;
    default:
      return 0;
  }
}

}  // namespace

bool RawProcessor::PreviewUnpackIsSafe() const {
  const libraw_thumbnail_t& preview = imgdata.thumbnail;
  return write_thumb != &RawProcessor::layer_thumb ||
         preview.tlength <= static_cast<unsigned>(preview.twidth) * preview.theight;
}

std::unique_ptr<RawProcessor> OpenRaw(const std::string& path) {
  // Without these flags LibRaw reports broken files on the standard error stream.
  auto processor = std::make_unique<RawProcessor>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK |
                                                  LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
  // LibRaw opens by name: a FIFO or device must not get that far.
  if (!IsRegularFile(path) || processor->open_file(path.c_str()) != LIBRAW_SUCCESS) return nullptr;
  // LibRaw takes a user orientation in degrees as well as in its own code.
  processor->imgdata.params.user_flip = OrientationAngle(*processor);
  return processor;
}

int OrientationAngle(const LibRaw& processor) { return AngleOfFlip(processor.imgdata.sizes.flip); }

bool RawWithinPixelLimit(const LibRaw& processor) {
  const libraw_image_sizes_t& sizes = processor.imgdata.sizes;
  return WithinPixelLimit(sizes.width, sizes.height) &&
         WithinPixelLimit(sizes.raw_width, sizes.raw_height);
}

}  // namespace zelu
