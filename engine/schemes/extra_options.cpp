#include "engine/schemes/extra_options.h"

namespace zelu {

ExtraOptionsSettings ExtraOptionsSettings::Read(const IniFile& ini) {
  ExtraOptionsSettings settings;
  settings.size_limit.limit_kb = ini.ReadInteger(kCombineSection, "LimitSize", 100);
  settings.size_limit.lowest_quality = ini.ReadInteger(kCombineSection, "LimitQty", 70);
  settings.white_balance.mode = KnownWhiteBalanceMode(ini.ReadInteger(kCombineSection, "WB", 0));
  settings.white_balance.colour =
      ParseColourText(ini.ReadString(kCombineSection, "WBClr", "")).value_or(kDefaultWhiteColour);
  return settings;
}

void ExtraOptionsSettings::Write(IniFile& ini) const {
  if (page == ExtraOptionsPage::kSizeLimit) {
    ini.WriteInteger(kCombineSection, "LimitSize", size_limit.limit_kb);
    ini.WriteInteger(kCombineSection, "LimitQty", size_limit.lowest_quality);
  } else {
    ini.WriteInteger(kCombineSection, "WB", white_balance.mode);
    ini.WriteString(kCombineSection, "WBClr", FormatColourText(white_balance.colour));
  }
}

}  // namespace zelu
