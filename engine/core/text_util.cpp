/*
 * Works on views without copying or allocating, and treats only ASCII letters as having case,
 * whatever the locale.
 */
#include "engine/core/text_util.h"

#include <charconv>

namespace zelu {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// Strips the sign and base prefix, then lets from_chars read an unsigned magnitude, which leaves
// no room for a second sign: "-$1F" gives -31, "--5" nothing.
std::optional<long long> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    // A bare "0x" is too short for the prefix branch below; it is read as decimal 0 with "x" left
    // over, and so refused.
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Limiting the magnitude to 2^63 - 1 keeps both the cast and the negation from overflowing.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      value > 0x7FFFFFFFFFFFFFFFull)
    return std::nullopt;
  const auto signed_value = static_cast<long long>(value);
  return negative ? -signed_value : signed_value;
}

}  // namespace zelu
