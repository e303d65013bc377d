/*
 * Ties the rotate dialog's two keys to its command through one field table, which loading and
 * storing both use, and makes the scheme text from the result.
 */
#include "engine/operations/rotate/rotate_settings.h"

namespace zelu {

const FieldTable<RotateSettings>& RotateSettings::Fields() {
  static const FieldTable<RotateSettings> table{
      kRotateSection,
      {IntegerField<&RotateSettings::command, &RotateCommand::type>("Type"),
       BoolField<&RotateSettings::command, &RotateCommand::lossless>("LossLess")}};
  return table;
}

RotateSettings RotateSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void RotateSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

std::string RotateSchemeText(const RotateSettings& settings) {
  RotateCommand sent = settings.command;
  // Only the copy changes, so the stored lossless choice outlives a run in the reduced form.
  sent.lossless = sent.lossless && !settings.reduced_form;
  return WriteRotateCommand(sent);
}

}  // namespace zelu
