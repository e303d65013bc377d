#include "engine/operations/compress/compress_settings.h"

#include <array>
#include <string_view>

#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

constexpr std::array<std::string_view, 4> kSideNames = {"长边", "短边", "宽度", "高度"};

// What the boxes ask for; the display part of the scheme text goes with it.
struct Choice {
  std::string display;
  ResizeRequest size;
};

Choice ChosenSize(const CompressSettings& s) {
  if (s.size_type == 1) return {s.scale + "%", {1, ToIntOr(s.scale, 100), 0}};
  if (s.size_type == 2) {
    return {std::to_string(s.width) + "*" + std::to_string(s.height), {2, s.width, s.height}};
  }
  const int pixels = ToIntOr(s.max_px, 800);
  const int side = s.max_side >= 0 && s.max_side < 4 ? s.max_side : 0;
  return {std::string(kSideNames[side]) + std::to_string(pixels), {0, pixels, side}};
}

}  // namespace

CompressSettings CompressSettings::Read(const IniFile& ini) {
  CompressSettings settings;
  const char* section = kCompressSection;
  settings.size_type = ini.ReadInteger(section, "SizeType", 0);
  if (settings.size_type < 0 || settings.size_type > 2) settings.size_type = 0;
  settings.max_side = ini.ReadInteger(section, "MaxSide", 0);
  settings.max_px = ini.ReadString(section, "MaxPx", "800");
  settings.scale = ini.ReadString(section, "Scale", "100");
  settings.jpeg_quality = ini.ReadInteger(section, "JpgQty", 85);
  settings.limit_on = ini.ReadBool(section, "bLimitSize", false);
  settings.limit.limit_kb = ini.ReadInteger(section, "LimitSize", 100);
  settings.limit.lowest_quality = ini.ReadInteger(section, "LimitQty", 70);
  return settings;
}

void CompressSettings::Write(IniFile& ini) const {
  const char* section = kCompressSection;
  ini.WriteInteger(section, "SizeType", size_type);
  ini.WriteInteger(section, "MaxSide", max_side);
  ini.WriteString(section, "MaxPx", max_px);
  ini.WriteString(section, "Scale", scale);
  if (resize_only) return;
  ini.WriteInteger(section, "JpgQty", jpeg_quality);
  ini.WriteBool(section, "bLimitSize", limit_on);
  ini.WriteInteger(section, "LimitSize", limit.limit_kb);
  ini.WriteInteger(section, "LimitQty", limit.lowest_quality);
}

std::string CompressSchemeText(const CompressSettings& settings) {
  const Choice choice = ChosenSize(settings);
  CompressCommand command{choice.size, {}, {}};
  if (!settings.resize_only) {
    command.quality = settings.jpeg_quality;
    if (settings.limit_on) command.limit = settings.limit;
  }
  return JoinSchemeText(choice.display, WriteCompressCommand(command));
}

}  // namespace zelu
