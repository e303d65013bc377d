/*
 * Works on name text alone and never looks at the disk. Cleaning and checking are separate steps:
 * a name that went through SanitiseFileName can still be refused by IsUsableFileName, for example
 * an empty one.
 */
#include "engine/rename/file_name_rules.h"

#include <climits>
#include <filesystem>

#include "engine/core/file_functions.h"

namespace zelu {

std::string SourceName(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::string DropExtension(const std::string& name) {
  // ".jpg" becomes empty here, whereas stem() in SourceName keeps such a name whole.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string NumberedName(std::string_view stem, std::string_view separator, long long number,
                         int digits, std::string_view extension) {
  std::string name = std::string(stem) + std::string(separator) + ZeroPad(number, digits);
  if (!extension.empty()) name += "." + std::string(extension);
  return name;
}

std::string SanitiseFileName(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  // Going byte by byte cannot split a UTF-8 character, because the replaced ones are ASCII and
  // never occur inside a longer sequence.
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
  // size() counts bytes, as NAME_MAX does, so a Chinese character usually uses up three.
  if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX) return false;
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  return name.rfind('.') != 0;
}

}  // namespace zelu
