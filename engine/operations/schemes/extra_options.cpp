/*
 * Loads both option pages from one section in a single read, but stores them page by page, so
 * saving one leaves the other's keys alone. It also builds the command texts, where the
 * white-balance mode is brought into range before it picks a name.
 */
#include "operations/schemes/extra_options.h"

#include <array>
#include <string_view>

#include "operations/scheme_text.h"

namespace zelu {

namespace {

constexpr std::array<std::string_view, 3> kWhiteBalanceNames = {"自动白平衡", "自动白平衡++",
                                                                "指定白平衡"};

// The result must be a valid index into kWhiteBalanceNames; 3 and -1 both become 0.
int WhiteBalanceMode(int mode) { return mode >= 0 && mode <= 2 ? mode : 0; }

}  // namespace

ExtraOptionsSettings ExtraOptionsSettings::Read(const IniFile& ini) {
  ExtraOptionsSettings settings;
  settings.limit_size = ini.ReadInteger(kCombineSection, "LimitSize", 100);
  settings.limit_quality = ini.ReadInteger(kCombineSection, "LimitQty", 70);
  settings.white_balance = WhiteBalanceMode(ini.ReadInteger(kCombineSection, "WB", 0));
  // Text that does not parse as a colour gives the default instead.
  settings.white_colour =
      ParseColourText(ini.ReadString(kCombineSection, "WBClr", "")).value_or(kDefaultWhiteColour);
  return settings;
}

void ExtraOptionsSettings::WriteSizeLimitPage(IniFile& ini) const {
  ini.WriteInteger(kCombineSection, "LimitSize", limit_size);
  ini.WriteInteger(kCombineSection, "LimitQty", limit_quality);
}

void ExtraOptionsSettings::WriteWhiteBalancePage(IniFile& ini) const {
  ini.WriteInteger(kCombineSection, "WB", white_balance);
  ini.WriteString(kCombineSection, "WBClr", FormatColourText(white_colour));
}

std::string WhiteBalanceSchemeText(int mode, ColourValue colour) {
  // Corrected before both uses, so name and number agree: mode 7 gives the first name and WB=0.
  mode = WhiteBalanceMode(mode);
  return JoinSchemeText(kWhiteBalanceNames[static_cast<std::size_t>(mode)],
                        "t=56,WB=" + std::to_string(mode) + ",Clr=" + FormatColourText(colour));
}

std::string BareCommand(int code) { return "t=" + std::to_string(code); }

}  // namespace zelu
