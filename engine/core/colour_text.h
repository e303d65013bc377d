// Colour text: a colour identifier such as "clBlue", or "$" and eight hexadecimal digits
// of the 32-bit value laid out 00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelu {

// A colour as stored: 0x00BBGGRR for plain colours, 0xFF0000nn for system colours,
// and the special values of "clNone" and "clDefault".
using ColourValue = std::uint32_t;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Reads an identifier (letter case ignored), "$" plus hex digits, or a decimal number.
std::optional<ColourValue> ParseColourText(std::string_view text);
// The identifier when one matches exactly, otherwise "$" plus eight upper-case hex digits.
std::string FormatColourText(ColourValue colour);
// The colour to draw with; system colours take the platform's standard theme values.
Rgb ResolveColour(ColourValue colour);
inline ColourValue ColourFromRgb(Rgb c) {
  return static_cast<ColourValue>(c.red) | static_cast<ColourValue>(c.green) << 8 |
         static_cast<ColourValue>(c.blue) << 16;
}

}  // namespace zelu
