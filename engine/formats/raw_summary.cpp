#include "formats/raw_summary.h"

#include <charconv>

namespace zelu {

namespace {

// printf's "%<width>.2f" without the locale: two decimals, blanks in front up to width.
std::string TwoDecimals(float value, std::size_t width) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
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

}  // namespace zelu
