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

// Bytes outside well-formed UTF-8 become \udc80-\udcff one by one (Python's
// surrogateescape gives the same string); well-formed sequences of each length stay.
TEST(JsonText, BytesThatAreNotUtf8BecomeLoneSurrogates) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", "\"\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\""},
      {"photo\xff.jpg", R"("photo\udcff.jpg")"},                    // Latin-1 ÿ
      {"\xe4\xb8.png", R"("\udce4\udcb8.png")"},                   // cut short
      {"\xc0\x80", R"("\udcc0\udc80")"},                           // overlong NUL
      {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},                // a surrogate
      {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},      // above U+10FFFF
      {"\x80\"", R"("\udc80\"")"},                                 // a lone continuation
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace zelu::cli
