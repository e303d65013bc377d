// Identification of camera RAW files: the picture's size and the shooting data.
#pragma once

#include <string>

namespace zelu {

struct RawIdentity {
  // Full-resolution size after the camera orientation.
  int width = 0;
  int height = 0;
  int iso_speed = 0;
  float shutter_seconds = 0;
  float aperture = 0;  // f-number
  float focal_length_mm = 0;
  int orientation_angle = 0;  // clockwise: 0, 90, 180 or 270
  std::string maker;
  std::string model;
};

// False when LibRaw does not recognise the file. LibRaw may end the process on a damaged
// file: the engine calls this through the reader process (raw_reader.h).
bool IdentifyRawInProcess(const std::string& path, RawIdentity& identity);

// The full-resolution size after the camera orientation.
bool RawGetSize(const std::string& path, int* width, int* height);

}  // namespace zelu
