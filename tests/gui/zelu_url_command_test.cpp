// Commands in notice page links: the number, the parameters up to "|:" and the rest.
#include "gui/notices/zelu_url_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelu::gui {
namespace {

TEST(ZeluUrlCommandTest, ReadsTheNumberTheParametersAndTheRest) {
  const struct {
    const char* address;
    int command;
    std::vector<std::string> parameters;  // the first ones; the others must be empty
    const char* rest;
  } cases[] = {
      {"zeluact:90", 90, {}, ""},
      {"zeluact:91:a|b|:tail", 91, {"a", "b"}, "tail"},
      {"zeluact:x", -1, {}, ""},
      {"zeluact:", -1, {}, ""},
      {"http://host/zeluact:90", -1, {}, ""},
      // Blanks around a parameter go; the first "|:" ends the list.
      {"zeluact:91: a | b |c|:r|:s", 91, {"a", "b", "c"}, "r|:s"},
      // Without "|:" there are no parameters.
      {"zeluact:91:a|b", 91, {}, ""},
      // No number, nothing more is read.
      {"zeluact:x:a|:r", -1, {}, ""},
      {"zeluact:91:|b|:", 91, {"", "b"}, ""},
      {"zeluact:91:1|2|3|4|5|6|7|8|9|10|:r", 91, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       "r"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.address);
    std::string rest = "left over";
    const TZeluURLCommand command = ParseZeluURLCommand(test.address, &rest);
    EXPECT_EQ(command.Cmd, test.command);
    EXPECT_EQ(rest, test.rest);
    for (std::size_t i = 0; i < command.Params.size(); ++i)
      EXPECT_EQ(command.Params[i], i < test.parameters.size() ? test.parameters[i] : "") << i;
  }
}

}  // namespace
}  // namespace zelu::gui
