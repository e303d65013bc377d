// Section "BatConvert" of Zelu2.ini: the format the convert dialog last chose.
#pragma once

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/convert/convert_command.h"

namespace zelu {

inline constexpr const char* kConvertSection = "BatConvert";

struct ConvertSettings {
  ConvertCommand command;  // Type, written also when no format is selected (-1)

  static const FieldTable<ConvertSettings>& Fields();
  static ConvertSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

}  // namespace zelu
