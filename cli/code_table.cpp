/*
 * Builds the operation-code part of the help by walking the catalogue's rows: a line with the code
 * and its translated summary, then an indented line for each argument.
 */
#include "code_table.h"

#include "engine/core/translate.h"
#include "engine/operations/argument_text.h"
#include "engine/operations/catalogue.h"

namespace zelu::cli {

std::string CodeTableUsage() {
  std::string text = Tr("operation codes: a command is t=CODE then KEY=VALUE items, by commas\n");
  for (const CatalogueRow* row : RowsByCode()) {
    text += Format("  t=%-5d %s\n", row->code(), Tr(row->summary));
    for (const Argument& argument : row->arguments)
      text += "            " + std::string(argument.name) + ": " + DescribeArgument(argument) + "\n";
  }
  return text;
}

}  // namespace zelu::cli
