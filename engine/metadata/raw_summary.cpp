/*
 * Writes the camera data of a RAW file as "name=value" lines and finds values in such lines again
 * by name. A file that cannot be identified gives no lines, and a lookup in no lines gives empty
 * text.
 */
#include "engine/metadata/raw_summary.h"

#include <cstdio>

namespace zelu {

namespace {

std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::vector<std::string> RawMetadataSummary(const RawMetadata& metadata) {
  // The width in "%6.2f" pads with blanks on the left, so an aperture of 2.8 reads "光圈系数=F  2.80".
  return {
      "制造商/机型=" + metadata.maker + "/" + metadata.model,
      "方向=" + std::to_string(metadata.orientation_degrees) + " 度",
      "光圈系数=F" + Formatted("%6.2f", metadata.aperture),
      "ISO感光度=" + std::to_string(metadata.iso_speed),
      "快门速度=" + Formatted("%1.2f 秒", metadata.shutter_seconds),
      "焦距=" + Formatted("%6.2f mm", metadata.focal_length_mm),
  };
}

std::vector<std::string> RawMetadataSummary(const std::string& path) {
  RawMetadata metadata;
  if (!ReadRawMetadata(path, metadata)) return {};
  return RawMetadataSummary(metadata);
}

std::string SummaryValue(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    // Comparing everything before "=" demands the full name, so a mere prefix does not match; a
    // further "=" stays in the value.
    if (eq != std::string::npos && line.compare(0, eq, name) == 0) return line.substr(eq + 1);
  }
  return {};
}

}  // namespace zelu
