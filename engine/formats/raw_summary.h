// The RAW metadata summary: the shooting data of a camera RAW file as name=value lines.
#pragma once

#include <string>
#include <vector>

#include "formats/raw_identify.h"

namespace zelu {

// In this order: "制造商/机型=", "方向=", "光圈系数=F", "ISO感光度=", "快门速度=", "焦距=".
std::vector<std::string> RawSummaryLines(const RawIdentity& identity);

// The lines of the file's identification; empty when LibRaw does not recognise it.
std::vector<std::string> RawMetadataSummary(const std::string& path);

}  // namespace zelu
