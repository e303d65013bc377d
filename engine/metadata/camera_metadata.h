// The two metadata questions of the rename dialog: does a file carry camera metadata,
// and when was a JPEG taken by its EXIF date-time.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

struct CivilDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const CivilDateTime&) const = default;
};

// True for a picture with an EXIF block (JPEG, HEIF, AVIF, WebP, JPEG XL) and for a RAW file whose identification succeeds.
bool HasCameraMetadata(const std::string& path);

// Reads "year-month-day", optionally followed by a blank and "hour:minute" or
// "hour:minute:second"; false on anything else or an impossible date or time.
bool ParseDateTime(std::string_view text, CivilDateTime& date_time);

// The EXIF DateTime (0x0132) of a picture file (JPEG, HEIF, AVIF, WebP, JPEG XL): trimmed, the colons among its first eight
// characters read as hyphens, then parsed; false when the tag is missing or unreadable.
bool ReadExifDateTime(const std::string& path, CivilDateTime& date_time);

}  // namespace zelu
