#include "json_text.h"

#include <gtest/gtest.h>

namespace zelu::cli {
namespace {

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"a.png", R"("a.png")"},
      {R"(q"u\o 中文.png)", R"("q\"u\\o 中文.png")"},
      {"tab\there", R"("tab\u0009here")"},
      {"line\nbreak\r", R"("line\u000abreak\u000d")"},
      {std::string("nul\0end", 7), R"("nul\u0000end")"},
      {"\x1f\x7f", "\"\\u001f\x7f\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace zelu::cli
