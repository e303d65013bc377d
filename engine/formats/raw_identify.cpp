#include "engine/formats/raw_identify.h"

#include <cmath>

#include "engine/formats/raw_processor.h"

namespace zelu {

namespace {

// LibRaw keeps the ISO speed as a float; anything outside a plausible range reads as 0.
int WholeIsoSpeed(float iso_speed) {
  return iso_speed >= 0 && iso_speed < 1e7f ? static_cast<int>(std::lround(iso_speed)) : 0;
}

}  // namespace

bool IdentifyRawInProcess(const std::string& path, RawIdentity& identity) {
  try {
    const auto processor = OpenRaw(path);
    if (processor == nullptr) return false;
    const libraw_data_t& data = processor->imgdata;
    identity.iso_speed = WholeIsoSpeed(data.other.iso_speed);
    identity.shutter_seconds = data.other.shutter;
    identity.aperture = data.other.aperture;
    identity.focal_length_mm = data.other.focal_len;
    identity.orientation_angle = OrientationAngle(*processor);
    identity.maker = data.idata.make;
    identity.model = data.idata.model;
    // Works out the output size (pixel aspect, turned sensors, orientation) without
    // decoding anything.
    if (processor->adjust_sizes_info_only() != LIBRAW_SUCCESS) return false;
    identity.width = data.sizes.iwidth;
    identity.height = data.sizes.iheight;
    return identity.width > 0 && identity.height > 0;
  } catch (...) {
    return false;  // out of memory, or an error LibRaw let through
  }
}

bool RawGetSize(const std::string& path, int* width, int* height) {
  RawIdentity identity;
  if (!IdentifyRawInProcess(path, identity)) return false;
  *width = identity.width;
  *height = identity.height;
  return true;
}

}  // namespace zelu
