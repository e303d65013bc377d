// Splitting a text block into lines and rearranging it into vertical columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelu {

// The lines of text, split at CR LF, CR or LF; a break at the very end adds no empty
// line, and an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// For align 3 and 4 every line becomes a column: row i holds the i-th character of every
// line (an ideographic space U+3000 where a line is shorter), the first line leftmost for
// 3 and rightmost for 4; rows are joined with "\n". Other aligns return text unchanged.
std::string VerticalLayout(std::string_view text, int align);

}  // namespace zelu
