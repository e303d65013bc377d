// The RAW metadata summary: the shooting data of a camera RAW file as name=value lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/raw_identify.h"

namespace zelu {

// In this order: "制造商/机型=", "方向=", "光圈系数=F", "ISO感光度=", "快门速度=", "焦距=".
std::vector<std::string> RawSummaryLines(const RawIdentity& identity);

// The lines of the file's identification; empty when LibRaw does not recognise it.
std::vector<std::string> RawMetadataSummary(const std::string& path);

struct RawTokenValue {
  std::string token;
  std::string value;
};

// The EXIF tokens a RAW file answers, from its summary lines (a line's value is the text
// after its first "="): "<EXIF:制造商>" and "<EXIF:相机类型>" split the "制造商/机型"
// value at its first "/"; "<EXIF:光圈系数>", "<EXIF:快门速度>", "<EXIF:焦距>" and
// "<EXIF:ISO感光度>" are the values of their lines. Missing lines give empty values; the
// other EXIF tokens of a RAW file read as empty.
std::vector<RawTokenValue> RawExifTokenValues(const std::vector<std::string>& lines);

}  // namespace zelu
