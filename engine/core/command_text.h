// Operation command text: the comma-separated key=value lines that carry every action
// from a dialog (or a scheme file) to the batch run.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelu {

// Raised when a value that must be an integer is not; the run loop catches it per command.
class CommandValueError : public std::runtime_error {
 public:
  explicit CommandValueError(const std::string& text);
};

// One parsed command line: its items in order.
class OperationCommand {
 public:
  OperationCommand() = default;
  explicit OperationCommand(std::string_view line) { Parse(line); }

  // Clears the item list and fills it from the line.
  void Parse(std::string_view line);

  const std::vector<std::string>& items() const { return items_; }
  // The text after the first "=" of the first item whose key matches, ignoring letter
  // case; empty when there is none.
  std::string Value(std::string_view key) const;
  // The operation code (key "t"); -1 when missing or not a number.
  int Code() const;

 private:
  std::vector<std::string> items_;
};

// Splits a line into items by the command rules.
std::vector<std::string> SplitItems(std::string_view line);

// An integer ("-12", "+3", "$1F"); throws CommandValueError on anything else.
int ToInt(std::string_view text);
// As ToInt, with a default instead of the error.
int ToIntOr(std::string_view text, int fallback);
// A sub-value of a packed value: "~" stands for a minus sign.
int ReadSignedSubValue(std::string_view text);
// The pieces of a packed value joined by separator ("800/0" -> {"800", "0"}).
std::vector<std::string> SplitPacked(std::string_view value, char separator);

// The command list of a scheme text: trimmed, minus signs after "-" and "/" rewritten
// to "~" (except inside the free-text values of Word and File), the display part up to
// the first "$#," outside quoted items dropped, then split at CR, LF or CR LF; blank
// lines stay commands. An empty result means nothing runs.
std::vector<std::string> SplitSchemeText(std::string_view scheme_text);

inline bool IsLastCommand(std::size_t index, std::size_t count) { return index + 1 == count; }

}  // namespace zelu
