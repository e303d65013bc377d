/*
 * Turns the shooting data identified in a RAW file into name=value text lines, and picks single
 * values back out of such lines. RawMetadataSummary identifies a file and passes the result to
 * RawSummaryLines. RawExifTokenValues sees only the lines, so the names it looks up must match the
 * written ones byte for byte.
 */
#include "formats/raw_summary.h"

#include <charconv>

namespace zelu {

namespace {

// printf's "%<width>.2f" without the locale: two decimals, blanks in front up to width.
std::string TwoDecimals(float value, std::size_t width) {
  // The largest float has 39 digits before the point, so sign and decimals included, 43 characters
  // are enough and the conversion cannot run out of room.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  // Pads but never cuts: at width 6, 2.8 becomes "  2.80" while 1234.5 stays "1234.50".
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The text after "name=" of the first line with that name; empty when there is none.
std::string ValueOf(const std::vector<std::string>& lines, std::string_view name) {
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && std::string_view(line).substr(0, equals) == name)
      return line.substr(equals + 1);
  }
  return {};
}

}  // namespace

std::vector<std::string> RawSummaryLines(const RawIdentity& identity) {
  return {
      "制造商/机型=" + identity.maker + "/" + identity.model,
      "方向=" + std::to_string(identity.orientation_angle) + " 度",
      "光圈系数=F" + TwoDecimals(identity.aperture, 6),
      "ISO感光度=" + std::to_string(identity.iso_speed),
      "快门速度=" + TwoDecimals(identity.shutter_seconds, 1) + " 秒",
      "焦距=" + TwoDecimals(identity.focal_length_mm, 6) + " mm",
  };
}

std::vector<std::string> RawMetadataSummary(const std::string& path) {
  RawIdentity identity;
  if (!IdentifyRaw(path, identity)) return {};
  return RawSummaryLines(identity);
}

std::vector<RawTokenValue> RawExifTokenValues(const std::vector<std::string>& lines) {
  const std::string camera = ValueOf(lines, "制造商/机型");
  // Without a slash, substr(0, npos) below takes the whole text as the maker.
  const std::size_t slash = camera.find('/');
  return {
      {"<EXIF:制造商>", camera.substr(0, slash)},
      {"<EXIF:相机类型>", slash == std::string::npos ? std::string() : camera.substr(slash + 1)},
      {"<EXIF:光圈系数>", ValueOf(lines, "光圈系数")},
      {"<EXIF:快门速度>", ValueOf(lines, "快门速度")},
      {"<EXIF:焦距>", ValueOf(lines, "焦距")},
      {"<EXIF:ISO感光度>", ValueOf(lines, "ISO感光度")},
  };
}

}  // namespace zelu
