#include "engine/operations/convert/convert_settings.h"

namespace zelu {

ConvertSettings ConvertSettings::Read(const IniFile& ini) {
  ConvertSettings settings;
  settings.command.type = ini.ReadInteger(kConvertSection, "Type", 1);
  return settings;
}

void ConvertSettings::Write(IniFile& ini) const {
  ini.WriteInteger(kConvertSection, "Type", command.type);
}

}  // namespace zelu
