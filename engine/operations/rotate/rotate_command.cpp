#include "operations/rotate/rotate_command.h"

#include "operations/rotate/rotate_turns.h"
#include "operations/scheme_text.h"

namespace zelu {

namespace {

constexpr int kLastTurn = 4;

}  // namespace

RotateSettings RotateSettings::Read(const IniFile& ini) {
  RotateSettings settings;
  settings.type = ini.ReadInteger(kRotateSection, "Type", 0);
  settings.lossless = ini.ReadBool(kRotateSection, "LossLess", true);
  return settings;
}

void RotateSettings::Write(IniFile& ini) const {
  ini.WriteInteger(kRotateSection, "Type", type);
  ini.WriteBool(kRotateSection, "LossLess", lossless);
}

std::string RotateSchemeText(int type, bool lossless, bool reduced_form) {
  const RotateTurn* turn = RotateTurnAt(type);
  if (!turn) turn = RotateTurnAt(kLastTurn);
  const int unloss = !reduced_form && lossless ? 1 : 0;
  return JoinSchemeText(turn->display,
                        "t=3,Type=" + std::to_string(type) + ",UnLoss=" + std::to_string(unloss));
}

}  // namespace zelu
