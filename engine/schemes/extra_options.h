// What the combination's extra options dialog holds: section "BatCombine" of Zelu2.ini,
// the size-limit page and the white-balance page, and the page it was opened on.
#pragma once

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/compress/compress_command.h"
#include "engine/operations/white_balance/white_balance_command.h"

namespace zelu {

inline constexpr const char* kCombineSection = "BatCombine";

// The page numbers the dialog is opened with.
enum class ExtraOptionsPage { kSizeLimit = 1, kWhiteBalance = 3 };

struct ExtraOptionsSettings {
  SizeLimitCommand size_limit;        // LimitSize, LimitQty
  WhiteBalanceCommand white_balance;  // WB (other values than 0 to 2 read as 0), WBClr
  ExtraOptionsPage page = ExtraOptionsPage::kSizeLimit;  // not stored: the page shown

  // The keys of each page.
  static const FieldTable<ExtraOptionsSettings>& SizeLimitFields();
  static const FieldTable<ExtraOptionsSettings>& WhiteBalanceFields();

  static ExtraOptionsSettings Read(const IniFile& ini);
  // Only the keys of the page shown.
  void Write(IniFile& ini) const;
};

}  // namespace zelu
