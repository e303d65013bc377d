// UTF-8 to code points and back, for laying text out character by character.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Malformed bytes become U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace zelu
