/*
 * Splits a link's text into a command number, up to nine trimmed parameters and a trailing rest.
 */
#include "gui/notices/zelu_url_command.h"

#include <limits>

#include "engine/core/text_util.h"

namespace zelu::gui {

namespace {

constexpr std::string_view kPrefix = "zeluact:";

// An integer in the range of int, or -1.
int CommandNumber(std::string_view text) {
  const std::optional<long long> number = ParseInteger(text);
  if (!number || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max())
    return -1;
  return static_cast<int>(*number);
}

}  // namespace

// For "zeluact:5:a| b|:tail" Cmd is 5, the list is cut to "a| b|", Params begin with "a" and "b",
// and rest is "tail". Without a "|:" the number still counts, but Params and rest stay empty.
TZeluURLCommand ParseZeluURLCommand(std::string_view address, std::string* rest) {
  TZeluURLCommand command;
  if (rest) rest->clear();
  if (!address.starts_with(kPrefix)) return command;
  address.remove_prefix(kPrefix.size());
  const std::size_t colon = address.find(':');
  command.Cmd = CommandNumber(address.substr(0, colon));
  // With -1 there is no command, so its parameters are not read either.
  if (colon == std::string_view::npos || command.Cmd == -1) return command;
  address.remove_prefix(colon + 1);
  const std::size_t end = address.find("|:");
  if (end == std::string_view::npos) return command;
  if (rest) *rest = address.substr(end + 2);
  // Each parameter ends at a "|"; the one that ends the list is part of the "|:".
  std::string_view parameters = address.substr(0, end + 1);
  // Parameters past the ninth are dropped; places without one stay empty.
  for (std::string& parameter : command.Params) {
    const std::size_t bar = parameters.find('|');
    if (bar == std::string_view::npos) break;
    parameter = TrimBlanks(parameters.substr(0, bar));
    parameters.remove_prefix(bar + 1);
  }
  return command;
}

}  // namespace zelu::gui
