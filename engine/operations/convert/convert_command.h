// The convert dialog's scheme text and its settings (section "BatConvert").
#pragma once

#include <string>

#include "core/ini_file.h"

namespace zelu {

inline constexpr const char* kConvertSection = "BatConvert";

// JPEG$#,t=2,Type=1 for index 1; empty (nothing runs) when no format is selected.
std::string ConvertSchemeText(int format_index);

// Type, the index of the last chosen format; 1 (JPEG) by default.
int ReadConvertType(const IniFile& ini);
void WriteConvertType(IniFile& ini, int format_index);

}  // namespace zelu
