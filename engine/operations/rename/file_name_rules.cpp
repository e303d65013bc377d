/*
 * Provides two separate steps for new file names: replacing awkward characters one for one, and
 * testing whether a name can be used inside a folder. Sanitising does not make a name usable,
 * since an empty or dot-led name stays so.
 */
#include "operations/rename/file_name_rules.h"

#include <climits>

namespace zelu {

std::string SanitiseFileName(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  // Going byte by byte keeps UTF-8 text whole, because the bytes of a multi-byte character never
  // equal an ASCII character.
  for (const char c : name) {
    switch (c) {
      case ':':
        result += '-';
        break;
      case '<':
        result += '(';
        break;
      case '>':
        result += ')';
        break;
      case '\\':
      case '|':
      case '"':
      case '/':
      case ';':
        result += ' ';
        break;
      default:
        result += c;
    }
  }
  return result;
}

bool IsUsableFileName(std::string_view name) {
  // NAME_MAX counts bytes, not characters: a limit of 255 holds 85 Chinese characters of three
  // bytes each.
  if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX) return false;
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  // Refuses a leading dot; a name without any dot gives npos here and passes.
  return name.rfind('.') != 0;
}

}  // namespace zelu
