// What the rotate dialog holds: section "BatRotate" of Zelu2.ini and the form it runs
// in; and the scheme text it returns.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/rotate/rotate_command.h"

namespace zelu {

inline constexpr const char* kRotateSection = "BatRotate";

struct RotateSettings {
  RotateCommand command;      // Type, and LossLess as the lossless choice
  bool reduced_form = false;  // not stored: the combination's form

  static const FieldTable<RotateSettings>& Fields();
  static RotateSettings Read(const IniFile& ini);
  // Both keys, in either form.
  void Write(IniFile& ini) const;
};

// The command's scheme text; the reduced form never asks for the lossless turn.
std::string RotateSchemeText(const RotateSettings& settings);

}  // namespace zelu
