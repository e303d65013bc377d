// The code tables of the README and the manual page say what the catalogue says: each
// row's code, summary, keys and example, in code order. A failure prints the table the
// catalogue gives, to be pasted in.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "engine/operations/argument_text.h"
#include "engine/operations/catalogue.h"
#include "test_support.h"

namespace zelu {
namespace {

std::string ReplaceEvery(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string MarkdownTable() {
  std::string table;
  for (const CatalogueRow* row : RowsByCode()) {
    std::string keys;
    for (const Argument& argument : row->arguments) {
      if (!keys.empty()) keys += "; ";
      // A backquote of the text would start a code span.
      keys += "`" + std::string(argument.name) + "` " +
              ReplaceEvery(DescribeArgument(argument), "`", "\\`");
    }
    table += "| " + std::to_string(row->code()) + " | " + row->summary + " | " + keys + " | `" +
             row->example + "` |\n";
  }
  return table;
}

std::string Roff(std::string text) {
  text = ReplaceEvery(std::move(text), "\\", "\\e");
  text = ReplaceEvery(std::move(text), "-", "\\-");
  text = ReplaceEvery(std::move(text), "\"", "\\(dq");
  text = ReplaceEvery(std::move(text), "`", "\\(ga");
  // Long keys and examples may break after a slash or a comma (troff cannot break them
  // otherwise, and warns).
  text = ReplaceEvery(std::move(text), "/", "/\\:");
  return ReplaceEvery(std::move(text), ",", ",\\:");
}

std::string ManualEntries() {
  std::string entries;
  for (const CatalogueRow* row : RowsByCode()) {
    std::string summary = row->summary;
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    entries += ".TP\n.B t=" + std::to_string(row->code()) + "\n" + Roff(summary) + ".\n";
    for (const Argument& argument : row->arguments)
      entries += ".br\n.B " + std::string(argument.name) + "\n" +
                 Roff(DescribeArgument(argument)) + "\n";
    entries += ".br\nExample:\n.B " + Roff(row->example) + "\n";
  }
  return entries;
}

// The lines of text from the first one starting with begin up to (without) the first
// later one starting with end.
std::string LinesBetween(const std::string& text, std::string_view begin, std::string_view end) {
  std::size_t from = text.find(std::string("\n") + std::string(begin));
  if (from == std::string::npos) return {};
  ++from;
  const std::size_t to = text.find(std::string("\n") + std::string(end), from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

TEST(CodeTables, ReadmeListsTheCatalogue) {
  const std::string readme = test::ReadBytes(std::string(ZELU_SOURCE_DIR) + "/README.md");
  const std::string header =
      "| code | what it does | keys | example |\n|---|---|---|---|\n";
  const std::string table = LinesBetween(readme, header.substr(0, header.find('\n')), "\n");
  EXPECT_EQ(table, header + MarkdownTable()) << "the README's table should be:\n"
                                             << header << MarkdownTable();
}

TEST(CodeTables, ManualListsTheCatalogue) {
  const std::string manual =
      test::ReadBytes(std::string(ZELU_SOURCE_DIR) + "/data/zelu-batch.1");
  const std::string section = LinesBetween(manual, ".SH \"OPERATION COMMANDS\"", ".SH");
  const std::size_t first_entry = section.find("\n.TP\n");
  ASSERT_NE(first_entry, std::string::npos);
  EXPECT_EQ(section.substr(first_entry + 1), ManualEntries())
      << "the manual's entries should be:\n"
      << ManualEntries();
}

}  // namespace
}  // namespace zelu
