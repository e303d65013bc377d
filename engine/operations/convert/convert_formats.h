// The output formats the convert operation offers, in list order: the index is the
// command's Type.
#pragma once

#include <span>
#include <string_view>

namespace zelu {

struct ConvertFormat {
  std::string_view list_item;      // the list's text
  std::string_view group_caption;  // the group box caption once the format is chosen
  std::string_view display;        // the display part of the scheme text
  std::string_view extension;      // the output's extension, with its dot
};

std::span<const ConvertFormat> ConvertFormats();

// The format of a Type; nothing outside 0 to 14.
const ConvertFormat* ConvertFormatAt(int type);

}  // namespace zelu
