// The camera fields the template tokens show, read from a picture's EXIF block with libexif.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zelu {

// Tags the block lacks read as 0 or empty text.
struct CameraExifFields {
  std::string make;                // Make 0x010F
  std::string model;               // Model 0x0110
  std::string date_time;           // DateTime 0x0132
  std::string date_time_original;  // DateTimeOriginal 0x9003
  double exposure_time = 0;        // ExposureTime 0x829A, seconds
  double exposure_bias = 0;        // ExposureBiasValue 0x9204, EV
  int exposure_program = 0;        // ExposureProgram 0x8822
  double f_number = 0;             // FNumber 0x829D
  double aperture_value = 0;       // ApertureValue 0x9202, APEX
  double max_aperture_value = 0;   // MaxApertureValue 0x9205, APEX
  double shutter_speed_value = 0;  // ShutterSpeedValue 0x9201, APEX
  double focal_length = 0;         // FocalLength 0x920A, mm
  int flash = 0;                   // Flash 0x9209
  long long iso_speed = 0;         // first value of ISOSpeedRatings 0x8827
  double subject_distance = 0;     // SubjectDistance 0x9206, m
};

// Reads the fields from an APP1 payload ("Exif\0\0" and the TIFF structure); an empty or
// unreadable payload leaves every field 0 or empty.
CameraExifFields ReadExifFields(std::span<const std::uint8_t> app1);

// Reads the fields of the picture file at path (JPEG, HEIF, AVIF, WebP, JPEG XL); false
// when the file cannot be read as one. A file without an EXIF block gives true with every
// field 0 or empty.
bool ReadPictureExifFields(const std::string& path, CameraExifFields& fields);

}  // namespace zelu
