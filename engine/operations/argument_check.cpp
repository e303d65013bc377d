/*
 * Checks parsed commands against their catalogue rows. Commands are taken in order and keys in the
 * order of the row, and the first problem ends the check with one message. Only keys the row lists
 * are looked at, so an extra key in a command goes unreported.
 */
#include "engine/operations/argument_check.h"

#include "engine/core/translate.h"
#include "engine/operations/catalogue.h"

namespace zelu {

namespace {

// What is wrong with one key's value, or nothing.
std::optional<std::string> KeyProblem(const Argument& argument, const std::string& value) {
  // A null default marks a needed key; any other default, even "", lets the value be empty.
  if (value.empty()) {
    if (argument.default_value != nullptr) return std::nullopt;
    return Format(Tr("the key %s is needed"), argument.name);
  }
  if (argument.type != ArgumentType::kInteger) return std::nullopt;
  int number = 0;
  try {
    number = ToInt(value);
  } catch (const CommandValueError&) {
    return Format(Tr("%s=%s is not an integer"), argument.name, value.c_str());
  }
  // Equal bounds mean no range, so any integer passes. Real bounds are inclusive: 0-100 accepts
  // both 0 and 100.
  if (argument.low < argument.high && (number < argument.low || number > argument.high))
    return Format(Tr("%s=%s is outside %d-%d"), argument.name, value.c_str(), argument.low,
                  argument.high);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ArgumentProblem(const std::vector<std::string>& lines,
                                           const std::vector<OperationCommand>& commands) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const CatalogueRow* row = FindCatalogueRow(commands[i].Code());
    if (row == nullptr) continue;
    for (const Argument& argument : row->arguments) {
      if (const std::optional<std::string> problem =
              KeyProblem(argument, commands[i].Value(argument.name)))
        return Format(Tr("command line %zu \"%s\": %s"), i + 1, lines[i].c_str(), problem->c_str());
    }
  }
  return std::nullopt;
}

}  // namespace zelu
