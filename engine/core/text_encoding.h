// UTF-8 checks and GB18030 conversion for settings and scheme files written by older
// versions in the Chinese code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelu {

bool IsValidUtf8(std::string_view bytes);
// Converts GB18030 (a superset of GBK and GB2312) to UTF-8; undecodable bytes become U+FFFD.
std::string Gb18030ToUtf8(std::string_view bytes);
// UTF-8 as it is (a leading byte-order mark removed); GB18030 when the bytes are not UTF-8.
// Nothing when they are neither, so such a file is never taken for text.
std::optional<std::string> DecodeSettingsText(std::string_view bytes);

}  // namespace zelu
