// The demonstration operation's command: "t=60,Level=N" lightens by N. Its keys are a
// field table: each field names its key, its member and what a missing key reads as.
#pragma once

#include "engine/core/command_text.h"

namespace zelu {

struct DemoCommand {
  int level = 10;
};

struct DemoField {
  const char* key;
  int DemoCommand::*member;
  int fallback;
};

inline constexpr DemoField kDemoFields[] = {{"Level", &DemoCommand::level, 10}};

inline DemoCommand ReadDemoCommand(const OperationCommand& command) {
  DemoCommand read;
  for (const DemoField& field : kDemoFields)
    read.*field.member = ToIntOr(command.Value(field.key), field.fallback);
  return read;
}

}  // namespace zelu
