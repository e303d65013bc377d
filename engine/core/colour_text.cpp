#include "engine/core/colour_text.h"

#include <array>
#include <cstdio>

#include "engine/core/text_util.h"

namespace zelu {

namespace {

struct NamedColour {
  std::string_view name;
  ColourValue value;
};

constexpr ColourValue System(int index) { return 0xFF000000u | static_cast<ColourValue>(index); }

// The identifiers of the original platform; the first name of a value is the one written.
constexpr std::array kNamedColours = {
    NamedColour{"clBlack", 0x000000},
    NamedColour{"clMaroon", 0x000080},
    NamedColour{"clGreen", 0x008000},
    NamedColour{"clOlive", 0x008080},
    NamedColour{"clNavy", 0x800000},
    NamedColour{"clPurple", 0x800080},
    NamedColour{"clTeal", 0x808000},
    NamedColour{"clGray", 0x808080},
    NamedColour{"clSilver", 0xC0C0C0},
    NamedColour{"clRed", 0x0000FF},
    NamedColour{"clLime", 0x00FF00},
    NamedColour{"clYellow", 0x00FFFF},
    NamedColour{"clBlue", 0xFF0000},
    NamedColour{"clFuchsia", 0xFF00FF},
    NamedColour{"clAqua", 0xFFFF00},
    NamedColour{"clWhite", 0xFFFFFF},
    NamedColour{"clMoneyGreen", 0xC0DCC0},
    NamedColour{"clSkyBlue", 0xF0CAA6},
    NamedColour{"clCream", 0xF0FBFF},
    NamedColour{"clMedGray", 0xA4A0A0},
    NamedColour{"clActiveBorder", System(10)},
    NamedColour{"clActiveCaption", System(2)},
    NamedColour{"clAppWorkSpace", System(12)},
    NamedColour{"clBackground", System(1)},
    NamedColour{"clBtnFace", System(15)},
    NamedColour{"clBtnHighlight", System(20)},
    NamedColour{"clBtnShadow", System(16)},
    NamedColour{"clBtnText", System(18)},
    NamedColour{"clCaptionText", System(9)},
    NamedColour{"clDefault", 0x20000000},
    NamedColour{"clGradientActiveCaption", System(27)},
    NamedColour{"clGradientInactiveCaption", System(28)},
    NamedColour{"clGrayText", System(17)},
    NamedColour{"clHighlight", System(13)},
    NamedColour{"clHighlightText", System(14)},
    NamedColour{"clHotLight", System(26)},
    NamedColour{"clInactiveBorder", System(11)},
    NamedColour{"clInactiveCaption", System(3)},
    NamedColour{"clInactiveCaptionText", System(19)},
    NamedColour{"clInfoBk", System(24)},
    NamedColour{"clInfoText", System(23)},
    NamedColour{"clMenu", System(4)},
    NamedColour{"clMenuBar", System(30)},
    NamedColour{"clMenuHighlight", System(29)},
    NamedColour{"clMenuText", System(7)},
    NamedColour{"clNone", 0x1FFFFFFF},
    NamedColour{"clScrollBar", System(0)},
    NamedColour{"cl3DDkShadow", System(21)},
    NamedColour{"cl3DLight", System(22)},
    NamedColour{"clWindow", System(5)},
    NamedColour{"clWindowFrame", System(6)},
    NamedColour{"clWindowText", System(8)},
};

// The standard theme's values of the system colours, by index.
constexpr std::array<Rgb, 31> kSystemColours = {{
    {200, 200, 200},  // 0 scroll bar
    {0, 0, 0},        // 1 background
    {153, 180, 209},  // 2 active caption
    {191, 205, 219},  // 3 inactive caption
    {240, 240, 240},  // 4 menu
    {255, 255, 255},  // 5 window
    {100, 100, 100},  // 6 window frame
    {0, 0, 0},        // 7 menu text
    {0, 0, 0},        // 8 window text
    {0, 0, 0},        // 9 caption text
    {180, 180, 180},  // 10 active border
    {244, 247, 252},  // 11 inactive border
    {171, 171, 171},  // 12 application workspace
    {51, 153, 255},   // 13 highlight
    {255, 255, 255},  // 14 highlight text
    {240, 240, 240},  // 15 button face
    {160, 160, 160},  // 16 button shadow
    {109, 109, 109},  // 17 grey text
    {0, 0, 0},        // 18 button text
    {67, 78, 84},     // 19 inactive caption text
    {255, 255, 255},  // 20 button highlight
    {105, 105, 105},  // 21 3-D dark shadow
    {227, 227, 227},  // 22 3-D light
    {0, 0, 0},        // 23 info text
    {255, 255, 225},  // 24 info background
    {0, 0, 0},        // 25 unused
    {0, 102, 204},    // 26 hot light
    {185, 209, 234},  // 27 gradient active caption
    {215, 228, 242},  // 28 gradient inactive caption
    {51, 153, 255},   // 29 menu highlight
    {240, 240, 240},  // 30 menu bar
}};

}  // namespace

std::optional<ColourValue> ParseColourText(std::string_view text) {
  for (const NamedColour& named : kNamedColours)
    if (EqualsIgnoringCase(named.name, text)) return named.value;
  const std::optional<long long> number = ParseInteger(text);
  if (!number || *number < -0x80000000LL || *number > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<ColourValue>(*number);
}

std::string FormatColourText(ColourValue colour) {
  for (const NamedColour& named : kNamedColours)
    if (named.value == colour) return std::string(named.name);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "$%08X", colour);
  return buffer;
}

Rgb ResolveColour(ColourValue colour) {
  if ((colour & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t index = colour & 0xFFu;
    return index < kSystemColours.size() ? kSystemColours[index] : Rgb{};
  }
  return Rgb{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
             static_cast<std::uint8_t>(colour >> 16)};
}

}  // namespace zelu
