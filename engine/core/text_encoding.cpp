/*
 * Decides which encoding a byte string has by trying strict UTF-8 first and GB18030 second. The
 * order matters, since many UTF-8 sequences also decode as GB18030, but to the wrong characters.
 * Both public conversions share one routine: one keeps its replacement marks, the other rejects
 * the whole text if there was any.
 */
#include "engine/core/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace zelu {

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 BD A0 gives 4,
    // then 0x13D, then 0x4F60.
    std::uint32_t code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = code << 6 | (t & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below 0x80), surrogates and codes past the Unicode
    // range.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

namespace {

// GB18030 to UTF-8 with every invalid or truncated sequence as U+FFFD; valid tells whether
// there was none.
std::string ConvertGb18030(std::string_view bytes, bool& valid) {
  valid = true;
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    valid = false;
    return std::string(bytes);
  }
  std::string out;
  // Two-byte characters commonly become three bytes in UTF-8, hence the factor of 3/2.
  out.reserve(bytes.size() * 3 / 2 + 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // E2BIG only means the buffer is full; the next round continues from the advanced input.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An invalid or truncated sequence: mark it and go on with the next byte.
      valid = false;
      out += "\xEF\xBF\xBD";
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Gb18030ToUtf8(std::string_view bytes) {
  bool valid = false;
  return ConvertGb18030(bytes, valid);
}

std::optional<std::string> DecodeSettingsText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  bool valid = false;
  std::string text = ConvertGb18030(bytes, valid);
  if (!valid) return std::nullopt;
  return text;
}

}  // namespace zelu
