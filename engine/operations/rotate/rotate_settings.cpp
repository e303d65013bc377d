#include "engine/operations/rotate/rotate_settings.h"

namespace zelu {

RotateSettings RotateSettings::Read(const IniFile& ini) {
  RotateSettings settings;
  settings.command.type = ini.ReadInteger(kRotateSection, "Type", 0);
  settings.command.lossless = ini.ReadBool(kRotateSection, "LossLess", true);
  return settings;
}

void RotateSettings::Write(IniFile& ini) const {
  ini.WriteInteger(kRotateSection, "Type", command.type);
  ini.WriteBool(kRotateSection, "LossLess", command.lossless);
}

std::string RotateSchemeText(const RotateSettings& settings) {
  RotateCommand sent = settings.command;
  sent.lossless = sent.lossless && !settings.reduced_form;
  return WriteRotateCommand(sent);
}

}  // namespace zelu
