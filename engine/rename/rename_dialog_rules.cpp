/*
 * Checks typed text against a box's limits and derives a starting template from a file name.
 */
#include "engine/rename/rename_dialog_rules.h"

#include "engine/rename/file_name_rules.h"

namespace zelu {
namespace {

// UTF-8 characters: every byte but the continuation bytes starts one.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // 序 takes three bytes, of which only the first passes the mask, so it counts once.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

bool FitsTextBox(std::string_view text, std::size_t max_characters) {
  return CharacterCount(text) <= max_characters &&
         text.find_first_of(kRefusedBoxCharacters) == std::string_view::npos;
}

std::string FirstTemplate(const std::string& path) {
  // Only digits at the end go: 0012.jpg leaves just the mark, while IMG_0012_a keeps its number.
  std::string name = SourceName(path);
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  return name + "<序号>";
}

}  // namespace zelu
