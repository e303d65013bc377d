/*
 * Loads and stores the convert command's format index through one field table that both directions
 * share, so the key Type is spelled only once.
 */
#include "engine/operations/convert/convert_settings.h"

namespace zelu {

const FieldTable<ConvertSettings>& ConvertSettings::Fields() {
  static const FieldTable<ConvertSettings> table{
      kConvertSection, {IntegerField<&ConvertSettings::command, &ConvertCommand::type>("Type")}};
  return table;
}

ConvertSettings ConvertSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void ConvertSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

}  // namespace zelu
