// The camera data of a RAW file as "name=value" lines, the form the EXIF tokens of RAW
// files are taken from.
#pragma once

#include <string>
#include <vector>

#include "engine/formats/raw_metadata.h"

namespace zelu {

// "制造商/机型=", "方向=", "光圈系数=F", "ISO感光度=", "快门速度=" and "焦距=" lines in
// that order.
std::vector<std::string> RawMetadataSummary(const RawMetadata& metadata);

// The lines of the RAW file at path; empty when identification fails.
std::vector<std::string> RawMetadataSummary(const std::string& path);

// The text after "=" of the first line whose name before "=" is name; empty when none.
std::string SummaryValue(const std::vector<std::string>& lines, const std::string& name);

}  // namespace zelu
