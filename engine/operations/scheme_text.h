// The scheme text a single-action dialog returns: a display part naming the setting,
// "$#," and the command.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

inline constexpr std::string_view kDisplaySeparator = "$#,";

inline std::string JoinSchemeText(std::string_view display, std::string_view command) {
  std::string text(display);
  text += kDisplaySeparator;
  text += command;
  return text;
}

}  // namespace zelu
