#include "engine/operations/text/text_settings.h"

#include <algorithm>

#include "engine/operations/text/text_command.h"

namespace zelu {

namespace {

constexpr int kVerticalFromRight = 4;

}  // namespace

TextSettings TextSettings::Read(const IniFile& ini) {
  const char* section = kTextSection;
  TextSettings s;
  s.template_text = WithLineBreaks(ini.ReadString(section, "Template", ""));
  s.position = ini.ReadInteger(section, "TextPosition", 8);
  s.offset_x = ini.ReadInteger(section, "OffsetX", 0);
  s.offset_y = ini.ReadInteger(section, "OffsetY", 0);
  s.font_index = ini.ReadInteger(section, "FontName", -1);
  const int style = ini.ReadInteger(section, "FontStyle", 0);
  s.bold = style == 1 || style == 3;
  s.italic = style == 2 || style == 3;
  s.font_size = ini.ReadString(section, "FontSize", "24");
  s.align = ini.ReadInteger(section, "TextAlign", 1);
  if (s.align < 0 || s.align > kVerticalFromRight) s.align = kVerticalFromRight;
  s.font_colour = ParseColourText(ini.ReadString(section, "FontColor", "")).value_or(0xFF0000);
  s.smooth = ini.ReadBool(section, "Smooth", true);
  s.transparency_on = ini.ReadBool(section, "Transparency", false);
  s.transparency = ini.ReadInteger(section, "CalTransparency", 50);
  s.rotate_on = ini.ReadBool(section, "Rotate", false);
  s.rotation = ini.ReadInteger(section, "RotateDegree", 0);
  s.underline = ini.ReadBool(section, "Underline", false);
  s.strike_out = ini.ReadBool(section, "StrikeOut", false);
  s.hollow = ini.ReadBool(section, "CenterBlank", false);
  s.shadow = ini.ReadBool(section, "Shadow", false);
  s.shadow_x = ini.ReadInteger(section, "ShadowOffSetX", 1);
  s.shadow_y = ini.ReadInteger(section, "ShadowOffSetY", 1);
  s.shadow_colour = ParseColourText(ini.ReadString(section, "ShadowColor", "")).value_or(0);
  return s;
}

void TextSettings::Write(IniFile& ini) const {
  const char* section = kTextSection;
  ini.WriteString(section, "Template", WithLineBreakMarkers(template_text));
  ini.WriteInteger(section, "TextPosition", position);
  ini.WriteInteger(section, "OffsetX", offset_x);
  ini.WriteInteger(section, "OffsetY", offset_y);
  ini.WriteInteger(section, "FontName", font_index);
  ini.WriteInteger(section, "FontStyle", (bold ? 1 : 0) + (italic ? 2 : 0));
  ini.WriteString(section, "FontSize", font_size);
  ini.WriteInteger(section, "TextAlign", align);
  ini.WriteString(section, "FontColor", FormatColourText(font_colour));
  ini.WriteBool(section, "Smooth", smooth);
  ini.WriteBool(section, "Transparency", transparency_on);
  ini.WriteInteger(section, "CalTransparency", transparency);
  ini.WriteBool(section, "Rotate", rotate_on);
  ini.WriteInteger(section, "RotateDegree", rotation);
  ini.WriteBool(section, "Underline", underline);
  ini.WriteBool(section, "StrikeOut", strike_out);
  ini.WriteBool(section, "CenterBlank", hollow);
  ini.WriteBool(section, "Shadow", shadow);
  ini.WriteInteger(section, "ShadowOffSetX", shadow_x);
  ini.WriteInteger(section, "ShadowOffSetY", shadow_y);
  ini.WriteString(section, "ShadowColor", FormatColourText(shadow_colour));
}

int TextSettings::FontIndexIn(const std::vector<std::string>& font_names) const {
  const int count = static_cast<int>(font_names.size());
  if (font_index >= 0 && font_index < count) return font_index;
  const auto found = std::find(font_names.begin(), font_names.end(), kDefaultFontName);
  return found == font_names.end() ? 0 : static_cast<int>(found - font_names.begin());
}

}  // namespace zelu
