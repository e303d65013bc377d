/*
 * Gets the camera data through IdentifyRaw and copies it field by field, leaving out the picture
 * size.
 */
#include "engine/formats/raw_metadata.h"

#include "engine/formats/raw_reader.h"

namespace zelu {

bool ReadRawMetadata(const std::string& path, RawMetadata& metadata) {
  // Cleared first, so a failed identification leaves defaults and not the previous file's data.
  metadata = {};
  RawIdentity identity;
  if (!IdentifyRaw(path, identity)) return false;
  metadata.maker = identity.maker;
  metadata.model = identity.model;
  metadata.orientation_degrees = identity.orientation_angle;
  metadata.aperture = identity.aperture;
  metadata.iso_speed = identity.iso_speed;
  metadata.shutter_seconds = identity.shutter_seconds;
  metadata.focal_length_mm = identity.focal_length_mm;
  return true;
}

}  // namespace zelu
