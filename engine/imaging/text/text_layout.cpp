/*
 * Cuts text into lines and, for vertical aligns, transposes them so that reading down a column
 * gives an original line. The transposition works on decoded code points, so multi-byte characters
 * stay whole, and encodes the finished rows again.
 */
#include "engine/imaging/text/text_layout.h"

#include <algorithm>

#include "engine/imaging/text/utf8_text.h"

namespace zelu {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair so it ends one line only, whereas two LFs in a row yield an
    // empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string VerticalLayout(std::string_view text, int align) {
  if (align != 3 && align != 4) return std::string(text);
  constexpr char32_t kIdeographicSpace = 0x3000;
  std::vector<std::u32string> columns;
  std::size_t longest = 0;
  for (const std::string& line : SplitLines(text)) {
    columns.push_back(DecodeUtf8(line));
    longest = std::max(longest, columns.back().size());
  }
  std::vector<std::u32string> rows(longest);
  for (const std::u32string& column : columns) {
    for (std::size_t i = 0; i < longest; ++i) {
      // For the lines "ab" and "c", align 3 gives the rows "ac" and "b" plus a space; align 4
      // gives "ca" and a space plus "b".
      const char32_t c = i < column.size() ? column[i] : kIdeographicSpace;
      if (align == 3) {
        rows[i].push_back(c);
      } else {
        rows[i].insert(rows[i].begin(), c);
      }
    }
  }
  std::string result;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) result += '\n';
    result += EncodeUtf8(rows[i]);
  }
  return result;
}

}  // namespace zelu
