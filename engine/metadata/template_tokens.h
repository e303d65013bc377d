// Template-token expansion: "<原文件名>", "<序号>", "<文件日期>", "<图像:宽度>",
// "<EXIF:拍摄日期>" and the other tokens of rename templates and drawn texts.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/bitmap.h"

namespace zelu {

// Replaces every token of text with its value for the file at path, in a fixed order:
// file dates (local time), source_name, the sequence number (at least digits digits;
// plainly with 0), the picture size (from bitmap; without one from the file), then the
// EXIF tokens. A missing file leaves the text unchanged; an unreadable modification time
// leaves the two file-date tokens as they are; unreadable metadata gives empty values.
std::string ExpandTemplateTokens(std::string_view text, const std::string& path,
                                 std::string_view source_name, long long number, int digits,
                                 const Bitmap* bitmap);

}  // namespace zelu
