/*
 * Decides whether a picture file carries camera metadata and turns date text into a checked
 * calendar date. The parser consumes a string_view from the front, each helper removing what it
 * matched, so the checks must run in the order of the text. The EXIF route rewrites the date
 * colons as hyphens and then uses the same parser.
 */
#include "engine/metadata/camera_metadata.h"

#include <charconv>

#include "engine/core/text_util.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/raw_metadata.h"
#include "engine/metadata/exif_fields.h"

namespace zelu {

namespace {

// Reads 1 to max_digits decimal digits at the front of text and consumes them.
bool TakeNumber(std::string_view& text, int max_digits, int& value) {
  std::size_t length = 0;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
  // A run of digits longer than max_digits fails as a whole instead of being split, so "20080" is
  // not taken as the year 2008 with a 0 left over.
  if (length == 0 || length > static_cast<std::size_t>(max_digits)) return false;
  std::from_chars(text.data(), text.data() + length, value);
  text.remove_prefix(length);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool HasCameraMetadata(const std::string& path) {
  if (IsRaw(path)) {
    RawMetadata metadata;
    return ReadRawMetadata(path, metadata);
  }
  return HasExif(path);
}

bool ParseDateTime(std::string_view text, CivilDateTime& date_time) {
  // Filling a local first keeps the caller's date_time untouched on every false return.
  CivilDateTime parsed;
  if (!TakeNumber(text, 4, parsed.year) || !TakeChar(text, '-') ||
      !TakeNumber(text, 2, parsed.month) || !TakeChar(text, '-') ||
      !TakeNumber(text, 2, parsed.day))
    return false;
  if (TakeChar(text, ' ')) {
    if (!TakeNumber(text, 2, parsed.hour) || !TakeChar(text, ':') ||
        !TakeNumber(text, 2, parsed.minute))
      return false;
    // A colon after the minutes commits the text to seconds: "12:34" leaves second at 0, while
    // "12:34:" fails.
    if (TakeChar(text, ':') && !TakeNumber(text, 2, parsed.second)) return false;
  }
  // The month range must be tested before DaysInMonth, which indexes its table with month - 1.
  if (!text.empty() || parsed.year < 1 || parsed.month < 1 || parsed.month > 12 || parsed.day < 1 ||
      parsed.day > DaysInMonth(parsed.year, parsed.month) || parsed.hour > 23 ||
      parsed.minute > 59 || parsed.second > 59)
    return false;
  date_time = parsed;
  return true;
}

bool ReadExifDateTime(const std::string& path, CivilDateTime& date_time) {
  CameraExifFields fields;
  if (!ReadPictureExifFields(path, fields)) return false;
  std::string text(TrimBlanks(fields.date_time));
  // In "2008:05:01 12:34:56" the date colons sit at indexes 4 and 7, so stopping at 8 leaves the
  // time colons for the parser.
  for (std::size_t i = 0; i < text.size() && i < 8; ++i)
    if (text[i] == ':') text[i] = '-';
  return ParseDateTime(text, date_time);
}

}  // namespace zelu
