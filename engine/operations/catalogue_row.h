// One row of the operation catalogue: everything the program keeps about an operation
// code, so that a new operation is one row and its folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/batch/executor.h"
#include "engine/core/bitmap.h"

namespace zelu {

enum class ArgumentType {
  kInteger,  // "Type=3"
  kPacked,   // pieces joined by "/" ("px=800/0")
  kText,     // any text, quoted when it holds a comma
  kColour,   // a colour text ("$001E8CB4", "clWhite")
};

// One key of the operation's command line.
struct Argument {
  const char* name;  // as written in the command: "Size", "px", "SaveQty"
  ArgumentType type;
  // What a missing key reads as; null when the command needs the key, "" when a missing
  // key leaves the feature off.
  const char* default_value;
  // What the values mean, shown translated; may be empty.
  const char* meaning = "";
  // The integers the operation uses; low == high for no range.
  int low = 0;
  int high = 0;
};

// Where the combination dialog keeps an action in its list.
enum class ActionPlacement {
  kBetween,  // after a leading resize, before the tail
  kTop,      // first
  kTail,     // the last entries; at most one of each code there
};

// A button of the main window's tool bar.
struct ToolBarButton {
  const char* object_name;
  const char* caption;
  const char* hint;
  bool hidden = false;  // kept for its name
};

enum class CombinationPage { kCommon, kDigital, kColour };

// A button of the combination dialog's pages.
struct CombinationButton {
  CombinationPage page;
  const char* caption;
  const char* hint = "";  // the action's name when set, the caption otherwise
};

struct CatalogueRow {
  Operation operation;
  // For the one-click enhancements: the filter, with its fixed arguments.
  void (*enhancement)(Bitmap&) = nullptr;
  ActionPlacement placement = ActionPlacement::kBetween;
  // What it does, for the runner's help and the code tables.
  const char* summary = "";
  std::string example = {};
  std::vector<Argument> arguments = {};
  std::optional<ToolBarButton> tool_bar = {};
  std::optional<CombinationButton> combination = {};
  // The picture of its buttons in the window: gui/icons/<icon>.svg.
  const char* icon = "";

  int code() const { return static_cast<int>(operation.code); }
};

}  // namespace zelu
