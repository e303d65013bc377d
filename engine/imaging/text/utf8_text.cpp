/*
 * Converts between UTF-8 and code points, putting U+FFFD in place of whatever is not valid.
 * Decoding advances through the text by the length DecodeOne reports, which is at least 1, so the
 * loop always ends.
 */
#include "engine/imaging/text/utf8_text.h"

namespace zelu {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i] and its length in bytes; a malformed or overlong
// sequence, a surrogate or a value above U+10FFFF counts as one bad byte.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  // Smallest value that needs this many bytes; anything lower is an overlong form, such as C0 80
  // for 0.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (i + length > text.size()) return {kReplacement, 1};
  for (std::size_t k = 1; k < length; ++k) {
    // Only the lead byte is given up, so decoding resumes at the very next byte: E2 82 41 gives
    // two replacements and then "A".
    if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, 1};
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {kReplacement, 1};
  return {value, length};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  // Each code point uses at least one byte, so this capacity is enough.
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [value, length] = DecodeOne(text, i);
    result.push_back(value);
    i += length;
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t c : text) {
    // Replaced before the length is chosen, so surrogates and values too large are written as the
    // three bytes of U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      result += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
      result += static_cast<char>(0xC0 | (c >> 6));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      result += static_cast<char>(0xE0 | (c >> 12));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (c >> 18));
      result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return result;
}

}  // namespace zelu
