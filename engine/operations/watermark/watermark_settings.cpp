#include "engine/operations/watermark/watermark_settings.h"

#include <algorithm>

namespace zelu {

WatermarkSettings WatermarkSettings::Read(const IniFile& ini) {
  const char* section = kWatermarkSection;
  WatermarkSettings s;
  s.advanced = ini.ReadInteger(section, "Advance", 0) == 1;
  s.stamp_index = ini.ReadInteger(section, "StampFile", -1);
  StampAttributes& a = s.attributes;
  a.size_percent = ini.ReadInteger(section, "Size", 100);
  a.position = ini.ReadInteger(section, "TextPosition", 8);
  a.offset_x = ini.ReadInteger(section, "OffsetX", 0);
  a.offset_y = ini.ReadInteger(section, "OffsetY", 0);
  StampEffects& e = s.effects;
  e.mode = ini.ReadInteger(section, "LayerMode", 0);
  e.transparency_on = ini.ReadBool(section, "Transparency", false);
  e.transparency = ini.ReadInteger(section, "CalTransparency", 50);
  e.rotate_on = ini.ReadBool(section, "Rotate", false);
  e.rotation = ini.ReadInteger(section, "RotateDegree", 0);
  e.flip_on = ini.ReadBool(section, "TurnHV", false);
  e.flip_kind = ini.ReadInteger(section, "TurnHVSel", 0);
  e.shadow_on = ini.ReadBool(section, "Shadow", false);
  e.shadow_colour = ParseColourText(ini.ReadString(section, "ShadowClr", "")).value_or(0);
  e.shadow_x = ini.ReadInteger(section, "ShadowX", 5);
  e.shadow_y = ini.ReadInteger(section, "ShadowY", 5);
  return s;
}

void WatermarkSettings::Write(IniFile& ini) const {
  const char* section = kWatermarkSection;
  ini.WriteInteger(section, "Advance", advanced ? 1 : 0);
  ini.WriteInteger(section, "StampFile", stamp_index);
  ini.WriteInteger(section, "Size", attributes.size_percent);
  ini.WriteInteger(section, "TextPosition", attributes.position);
  ini.WriteInteger(section, "OffsetX", attributes.offset_x);
  ini.WriteInteger(section, "OffsetY", attributes.offset_y);
  ini.WriteInteger(section, "LayerMode", effects.mode);
  ini.WriteBool(section, "Transparency", effects.transparency_on);
  ini.WriteInteger(section, "CalTransparency", effects.transparency);
  ini.WriteBool(section, "Rotate", effects.rotate_on);
  ini.WriteInteger(section, "RotateDegree", effects.rotation);
  ini.WriteBool(section, "TurnHV", effects.flip_on);
  ini.WriteInteger(section, "TurnHVSel", effects.flip_kind);
  ini.WriteBool(section, "Shadow", effects.shadow_on);
  ini.WriteString(section, "ShadowClr", FormatColourText(effects.shadow_colour));
  ini.WriteInteger(section, "ShadowX", effects.shadow_x);
  ini.WriteInteger(section, "ShadowY", effects.shadow_y);
}

int WatermarkSettings::StampIndexIn(std::size_t list_size) const {
  if (list_size == 0) return -1;
  return std::clamp(stamp_index, 0, static_cast<int>(list_size) - 1);
}

}  // namespace zelu
