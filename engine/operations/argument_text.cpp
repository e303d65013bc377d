/*
 * Builds the one-line description of a command key in layers: the type with its range, then
 * whether the key is needed, optional or has a default, then its translated meaning after a colon.
 */
#include "engine/operations/argument_text.h"

#include "engine/core/translate.h"

namespace zelu {

namespace {

std::string TypeWords(const Argument& argument) {
  switch (argument.type) {
    case ArgumentType::kInteger:
      // Equal bounds stand for no range, the same rule KeyProblem applies.
      return argument.low == argument.high
                 ? std::string(Tr("integer"))
                 : Format(Tr("integer %d-%d"), argument.low, argument.high);
    case ArgumentType::kPacked:
      return Tr("pieces joined by /");
    case ArgumentType::kText:
      return Tr("text");
    case ArgumentType::kColour:
      return Tr("colour");
  }
  return {};
}

std::string ArgumentForm(const Argument& argument) {
  const std::string type = TypeWords(argument);
  // The null test has to come first because the next line dereferences the pointer. Null reads as
  // needed, "" as optional, and "0" as "default 0".
  if (argument.default_value == nullptr) return Format(Tr("%s, needed"), type.c_str());
  if (*argument.default_value == '\0') return Format(Tr("%s, optional"), type.c_str());
  return Format(Tr("%s, default %s"), type.c_str(), argument.default_value);
}

}  // namespace

std::string DescribeArgument(const Argument& argument) {
  const std::string form = ArgumentForm(argument);
  if (*argument.meaning == '\0') return form;
  return form + ": " + Tr(argument.meaning);
}

}  // namespace zelu
