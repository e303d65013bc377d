/*
 * Maps the two dialog pages to separate key tables over one ini section. Reading fills both pages
 * into one settings object, while writing picks the table by the page shown, so the other page's
 * stored keys stay as they were.
 */
#include "engine/schemes/extra_options.h"

namespace zelu {

const FieldTable<ExtraOptionsSettings>& ExtraOptionsSettings::SizeLimitFields() {
  using E = ExtraOptionsSettings;
  static const FieldTable<ExtraOptionsSettings> table{
      kCombineSection,
      {IntegerField<&E::size_limit, &SizeLimitCommand::limit_kb>("LimitSize", kLimitKbRange),
       IntegerField<&E::size_limit, &SizeLimitCommand::lowest_quality>("LimitQty",
                                                                       kLowestQualityRange)}};
  return table;
}

const FieldTable<ExtraOptionsSettings>& ExtraOptionsSettings::WhiteBalanceFields() {
  using E = ExtraOptionsSettings;
  // An unknown mode falls back to the default instead of the nearest end: "WB" 7 reads as 0, not
  // 2.
  static const FieldTable<ExtraOptionsSettings> table{
      kCombineSection,
      {IntegerField<&E::white_balance, &WhiteBalanceCommand::mode>("WB", kWhiteBalanceModes,
                                                                   OutOfRange::kUseDefault),
       ColourField<&E::white_balance, &WhiteBalanceCommand::colour>("WBClr")}};
  return table;
}

ExtraOptionsSettings ExtraOptionsSettings::Read(const IniFile& ini) {
  ExtraOptionsSettings settings = SizeLimitFields().Read(ini);
  // ReadInto adds to the object already holding the size limit; a second Read would start a new
  // one.
  WhiteBalanceFields().ReadInto(ini, settings);
  return settings;
}

void ExtraOptionsSettings::Write(IniFile& ini) const {
  if (page == ExtraOptionsPage::kSizeLimit)
    SizeLimitFields().Write(*this, ini);
  else
    WhiteBalanceFields().Write(*this, ini);
}

}  // namespace zelu
