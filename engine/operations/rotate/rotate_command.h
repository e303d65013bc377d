// The rotate dialog's scheme text and its settings (section "BatRotate").
#pragma once

#include <string>

#include "core/ini_file.h"

namespace zelu {

inline constexpr const char* kRotateSection = "BatRotate";

struct RotateSettings {
  int type = 0;          // Type: the chosen turn
  bool lossless = true;  // LossLess: JPEG pictures are turned without re-encoding

  static RotateSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

// 左旋90°$#,t=3,Type=0,UnLoss=1; the reduced form (the combination's) always writes
// UnLoss=0. A type outside 0 to 3 is shown as "上下翻转".
std::string RotateSchemeText(int type, bool lossless, bool reduced_form);

}  // namespace zelu
