// What the rename dialog's boxes accept, and the template it starts with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/number_range.h"

namespace zelu {

// The text boxes ("开头文本", "结尾文本", "将文本", "替换为", "分隔符") refuse these as they
// are typed.
inline constexpr std::string_view kRefusedBoxCharacters = "\"/:;<>\\|";
// Characters (not bytes) each box holds at most.
inline constexpr std::size_t kTextBoxLength = 30;   // the four text boxes
inline constexpr std::size_t kSeparatorLength = 2;  // "分隔符"

inline constexpr NumberRange kStartRange{0, 999};  // "开始序号"
inline constexpr NumberRange kDigitsRange{1, 10};  // "位数", "序号长度"

// True when a box of max_characters would hold the text: short enough, and none of the
// refused characters.
bool FitsTextBox(std::string_view text, std::size_t max_characters);

// The template box's first text: the first file's name without folder, extension and
// trailing digits, then "<序号>" (IMG_0012.jpg gives IMG_<序号>).
std::string FirstTemplate(const std::string& path);

}  // namespace zelu
