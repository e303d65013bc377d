// The combination dialog's action list without its widgets: the entries, their ticks,
// the selection, the changed-mark and the ordering rules. Each code's catalogue row says
// where its actions go: a resize keeps to the top, the convert and size-limit actions (the
// tail) keep to the end with at most one of them ticked, and everything else goes between.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schemes/scheme_file.h"

namespace zelu {

class ActionList {
 public:
  const std::vector<SchemeAction>& actions() const { return actions_; }
  bool empty() const { return actions_.empty(); }
  int size() const { return static_cast<int>(actions_.size()); }
  // The selected entry, -1 for none.
  int selected() const { return selected_; }
  void Select(int index);
  // Whether the list differs from the scheme last loaded.
  bool changed() const { return changed_; }
  // Choosing another scheme asks first when this is true.
  bool NeedsConfirmationToReplace() const { return !empty() && changed_; }

  // Replaces the list with a loaded scheme, order and ticks as stored; clears the mark.
  void Load(std::vector<SchemeAction> actions);

  // The message that refuses a second action of a tail code (one of the last two entries
  // has the code already); nothing when the action may be added.
  std::optional<std::string> RefusalToAdd(int code) const;

  // Adds the scheme text a button's dialog returned, ticked, named name (the button's
  // hint or caption) with the display part in brackets, and places it by the rules. An
  // empty text (a cancelled dialog) adds nothing and gives false.
  bool Add(std::string_view name, int code, std::string_view scheme_text);
  // Adds the auto-crop action of a ratio menu hint ("16:9") at the default slot and
  // selects it.
  void AddAutoCrop(std::string_view ratio_hint);

  // "上移" and "下移" on the selected entry; both set the changed-mark when an entry is
  // selected, also when nothing moves.
  void MoveUp();
  void MoveDown();
  // A check box changed: records it, and ticking a convert or size-limit action unticks
  // the other one of the last two entries. False when the tick did not change.
  bool SetTicked(int index, bool ticked);
  // "删除": removes the selected entry and selects the one before it (or the first).
  void DeleteSelected();
  // "全部删除"
  void Clear();

  bool HasTicked() const;
  // The ticked actions' commands in list order, joined by CR LF: what OK returns.
  std::string TickedCommands() const;

 private:
  int CodeAt(int index) const;
  // Index of the first entry of the tail, size() when there is none.
  int TailStart() const;
  // Index 0, or 1 when the first entry is a resize.
  int TopSlot() const;
  void Move(int from, int to);
  void MoveSelected(int step);
  void UntickOtherTailEntry(int index);

  std::vector<SchemeAction> actions_;
  int selected_ = -1;
  bool changed_ = false;
};

}  // namespace zelu
