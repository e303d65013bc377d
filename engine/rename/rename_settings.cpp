/*
 * Ties each stored setting to its ini key in one table that both Read and Write go through, so a
 * key added there is loaded and saved alike.
 */
#include "engine/rename/rename_settings.h"

#include "engine/rename/rename_dialog_rules.h"

namespace zelu {

const FieldTable<RenameSettings>& RenameSettings::Fields() {
  using R = RenameSettings;
  // Built on the first call and shared by later ones. With kClamp a number outside its range moves
  // to the nearest end: "Mode" 7 reads as 3 and "DateType" -1 as 0. This keeps the values cast to
  // the enums within their enumerators.
  static const FieldTable<RenameSettings> table{
      "BatRename",
      {OneIsTrueField<&R::custom_scheme>("ProjMode"),
       IntegerField<&R::mode>("Mode", NumberRange{0, 3}, OutOfRange::kClamp),
       TextField<&R::text_before>("AddText1"), TextField<&R::text_after>("AddText2"),
       OneIsTrueField<&R::date_only>("DateF"),
       IntegerField<&R::date_source>("DateType", NumberRange{0, 2}, OutOfRange::kClamp),
       IntegerField<&R::simple_start>("ModeIdx1", kStartRange, OutOfRange::kClamp),
       IntegerField<&R::simple_digits>("ModeIdx2", kDigitsRange, OutOfRange::kClamp),
       TextField<&R::find_text>("Replace1"), TextField<&R::replace_text>("Replace2"),
       IntegerField<&R::custom_start>("NumBegin", kStartRange, OutOfRange::kClamp),
       IntegerField<&R::custom_digits>("NumLength", kDigitsRange, OutOfRange::kClamp),
       TextField<&R::separator>("ReDiv"),
       IntegerField<&R::separator_digits>("ReDivLen", kDigitsRange, OutOfRange::kClamp)}};
  return table;
}

RenameSettings RenameSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void RenameSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

}  // namespace zelu
