// Text helpers the settings, colour and command readers share.
#pragma once

#include <optional>
#include <string_view>

namespace zelu {

// Compares ASCII letters without regard to case; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Removes characters with codes 0 to 32 (blanks, tabs, line breaks) from both ends.
std::string_view TrimBlanks(std::string_view text);

// An integer as the original platform reads one: optional sign, then decimal digits or
// "$"/"0x" and hexadecimal digits, nothing else. Nothing on bad text or overflow of 64 bits.
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace zelu
