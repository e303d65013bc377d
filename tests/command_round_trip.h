// Commands through the way a dialog's text takes to an executor: written, split from the
// scheme text as the main window does (display part dropped, minus signs rewritten),
// parsed and read back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/command_text.h"

namespace zelu::test {

inline OperationCommand SentCommand(const std::string& scheme_text) {
  const std::vector<std::string> commands = SplitSchemeText(scheme_text);
  EXPECT_EQ(commands.size(), 1u) << scheme_text;
  return OperationCommand(commands.empty() ? "" : commands[0]);
}

template <typename Command>
struct WrittenAs {
  Command command;
  std::string text;  // worked out by hand
};

// Each command is written as its text and read back from it unchanged.
template <typename Command, std::size_t N>
void ExpectWrittenAndReadBack(const WrittenAs<Command> (&cases)[N],
                              std::string (*write)(const Command&),
                              Command (*read)(const OperationCommand&)) {
  for (const WrittenAs<Command>& c : cases) {
    EXPECT_EQ(write(c.command), c.text);
    EXPECT_EQ(read(SentCommand(c.text)), c.command) << c.text;
  }
}

}  // namespace zelu::test
