#include "operations/compress/compress_settings.h"

namespace zelu {

CompressSettings CompressSettings::Read(const IniFile& ini) {
  CompressSettings settings;
  const char* section = kCompressSection;
  settings.size_type = ini.ReadInteger(section, "SizeType", 0);
  if (settings.size_type < 0 || settings.size_type > 2) settings.size_type = 0;
  settings.max_side = ini.ReadInteger(section, "MaxSide", 0);
  settings.max_px = ini.ReadString(section, "MaxPx", "800");
  settings.scale = ini.ReadString(section, "Scale", "100");
  settings.jpeg_quality = ini.ReadInteger(section, "JpgQty", 85);
  settings.limit_size_on = ini.ReadBool(section, "bLimitSize", false);
  settings.limit_size = ini.ReadInteger(section, "LimitSize", 100);
  settings.limit_quality = ini.ReadInteger(section, "LimitQty", 70);
  return settings;
}

void CompressSettings::Write(IniFile& ini, bool resize_only) const {
  const char* section = kCompressSection;
  ini.WriteInteger(section, "SizeType", size_type);
  ini.WriteInteger(section, "MaxSide", max_side);
  ini.WriteString(section, "MaxPx", max_px);
  ini.WriteString(section, "Scale", scale);
  if (resize_only) return;
  ini.WriteInteger(section, "JpgQty", jpeg_quality);
  ini.WriteBool(section, "bLimitSize", limit_size_on);
  ini.WriteInteger(section, "LimitSize", limit_size);
  ini.WriteInteger(section, "LimitQty", limit_quality);
}

}  // namespace zelu
