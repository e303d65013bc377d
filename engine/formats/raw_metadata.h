// Camera data of a RAW file, as the RAW decoder's identification step finds it.
#pragma once

#include <string>

namespace zelu {

struct RawMetadata {
  std::string maker;
  std::string model;
  int orientation_degrees = 0;
  double aperture = 0;  // F-number
  int iso_speed = 0;
  double shutter_seconds = 0;
  double focal_length_mm = 0;
};

// Identifies the RAW file at path and fills metadata; false when identification fails.
bool ReadRawMetadata(const std::string& path, RawMetadata& metadata);

}  // namespace zelu
