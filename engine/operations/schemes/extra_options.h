// The combination's extra options (section "BatCombine"): the size-limit page and the
// white-balance page, and the bare commands of the one-click actions.
#pragma once

#include <string>

#include "core/colour_text.h"
#include "core/ini_file.h"

namespace zelu {

inline constexpr const char* kCombineSection = "BatCombine";
inline constexpr ColourValue kDefaultWhiteColour = 0x001E8CB4;

struct ExtraOptionsSettings {
  int limit_size = 100;                            // LimitSize, KB
  int limit_quality = 70;                          // LimitQty
  int white_balance = 0;                           // WB: 0 auto, 1 auto++, 2 the chosen colour
  ColourValue white_colour = kDefaultWhiteColour;  // WBClr

  static ExtraOptionsSettings Read(const IniFile& ini);
  // Each page writes only its own keys.
  void WriteSizeLimitPage(IniFile& ini) const;
  void WriteWhiteBalancePage(IniFile& ini) const;
};

// 指定白平衡$#,t=56,WB=2,Clr=$001E8CB4 and the like; a mode outside 0 to 2 counts as 0.
std::string WhiteBalanceSchemeText(int mode, ColourValue colour);

// "t=31" for the actions without settings (codes 31 to 38, 51 to 55 and 57).
std::string BareCommand(int code);

}  // namespace zelu
