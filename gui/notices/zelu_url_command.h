// Commands a notice page carries in its links: "zeluact:<cmd>" or
// "zeluact:<cmd>:<p1>|<p2>|...|:<rest>".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelu::gui {

struct TZeluURLCommand {
  int Cmd = -1;  // -1: the address carries no command
  std::array<std::string, 9> Params;
};

// Reads the command of address; rest (when given) receives the text after "|:", or empty.
TZeluURLCommand ParseZeluURLCommand(std::string_view address, std::string* rest = nullptr);

}  // namespace zelu::gui
