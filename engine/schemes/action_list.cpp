/*
 * Keeps the action list in order by position alone: a new entry is appended, then rotated to a
 * slot worked out from the entries' codes and their catalogue rows. The tail is found afresh by
 * counting back from the end, so no boundary is stored. The selection is a plain index, which the
 * methods that move or remove entries must set again themselves.
 */
#include "engine/schemes/action_list.h"

#include <algorithm>

#include "engine/core/command_text.h"
#include "engine/core/text_util.h"
#include "engine/operations/catalogue.h"
#include "engine/operations/crop/crop_ratios.h"
#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

// The tail never holds more than these last entries.
constexpr int kTailLength = 2;

// A code without a catalogue row is neither top nor tail, so its actions are placed between the
// two.
bool PlacedAt(int code, ActionPlacement placement) {
  const CatalogueRow* row = FindCatalogueRow(code);
  return row != nullptr && row->placement == placement;
}

bool IsTailCode(int code) { return PlacedAt(code, ActionPlacement::kTail); }
bool IsTopCode(int code) { return PlacedAt(code, ActionPlacement::kTop); }

const CatalogueRow& AutoCropRow() {
  return *FindCatalogueRow(static_cast<int>(OperationCode::kAutoCrop));
}

}  // namespace

void ActionList::Select(int index) { selected_ = index >= 0 && index < size() ? index : -1; }

void ActionList::Load(std::vector<SchemeAction> actions) {
  actions_ = std::move(actions);
  // The old index referred to the replaced entries.
  selected_ = -1;
  changed_ = false;
}

std::optional<std::string> ActionList::RefusalToAdd(int code) const {
  if (!IsTailCode(code)) return std::nullopt;
  // The lower bound of 0 covers lists shorter than two entries. Add() does not ask this question
  // itself, so the caller has to do so first.
  for (int i = std::max(0, size() - kTailLength); i < size(); ++i) {
    if (CodeAt(i) == code)
      return "一个组合方案中只能加入一个“" + std::string(FindCatalogueRow(code)->combination->caption) +
             "”动作！";
  }
  return std::nullopt;
}

bool ActionList::Add(std::string_view name, int code, std::string_view scheme_text) {
  if (scheme_text.empty()) return false;
  SchemeAction action{true, std::string(name), std::to_string(code), std::string(scheme_text)};
  // The part before the separator goes into the caption and the part after it becomes the command;
  // without a separator the whole text is the command.
  const std::size_t separator = scheme_text.find(kDisplaySeparator);
  if (separator != std::string_view::npos) {
    action.caption += " (" + std::string(scheme_text.substr(0, separator)) + ")";
    action.command = std::string(scheme_text.substr(separator + kDisplaySeparator.size()));
  }
  // The slot is computed before the entry is appended. Afterwards a non-tail entry would stand at
  // the end, and TailStart() would stop there and miss the real tail.
  int target = size();
  if (IsTopCode(code))
    target = TopSlot();
  else if (!IsTailCode(code))
    target = TailStart();

  actions_.push_back(std::move(action));
  changed_ = true;
  const int added = size() - 1;
  // The new tail entry comes in ticked, so a tail entry just before it gives up its tick.
  if (IsTailCode(code) && added > 0 && IsTailCode(CodeAt(added - 1)))
    actions_[added - 1].ticked = false;
  // An entry that stays at the end shifts no others, so the existing selection still points at the
  // same action and is left alone.
  if (target != added) {
    Move(added, target);
    selected_ = target;
  }
  return true;
}

void ActionList::AddAutoCrop(std::string_view ratio_hint) {
  const int target = TailStart();
  actions_.push_back(SchemeAction{true, AutoCropRow().combination->caption,
                                  std::to_string(AutoCropRow().code()),
                                  WriteAutoCropCommand(AutoCropForHint(ratio_hint))});
  Move(size() - 1, target);
  selected_ = target;
  changed_ = true;
}

void ActionList::MoveUp() { MoveSelected(-1); }

void ActionList::MoveDown() { MoveSelected(+1); }

void ActionList::MoveSelected(int step) {
  if (selected_ < 0) return;
  changed_ = true;
  const int from = selected_;
  int to = from + step;
  // A tail action stays last whichever way it is moved; the others stay between the top
  // slot and the tail.
  if (IsTailCode(CodeAt(from))) {
    // With the tail at 3 and 4, moving entry 3 either up or down puts it at 4, and entry 4 stays
    // where it is.
    to = size() - 1;
  } else if (to < TopSlot() || to >= TailStart()) {
    // With five entries, a top action at 0 and one tail action at 4, only the targets 1 to 3 are
    // accepted.
    return;
  }
  Move(from, to);
  selected_ = to;
}

bool ActionList::SetTicked(int index, bool ticked) {
  if (index < 0 || index >= size() || actions_[index].ticked == ticked) return false;
  actions_[index].ticked = ticked;
  if (ticked && IsTailCode(CodeAt(index))) UntickOtherTailEntry(index);
  changed_ = true;
  return true;
}

void ActionList::DeleteSelected() {
  if (selected_ < 0) return;
  actions_.erase(actions_.begin() + selected_);
  // Deleting entry 3 selects 2, deleting entry 0 selects the new entry 0, and deleting the last
  // remaining one selects nothing.
  selected_ = empty() ? -1 : std::max(selected_ - 1, 0);
  changed_ = true;
}

void ActionList::Clear() {
  actions_.clear();
  selected_ = -1;
  // The mark is set, yet NeedsConfirmationToReplace() gives false while the list is empty.
  changed_ = true;
}

bool ActionList::HasTicked() const {
  return std::any_of(actions_.begin(), actions_.end(),
                     [](const SchemeAction& action) { return action.ticked; });
}

std::string ActionList::TickedCommands() const {
  std::string text;
  for (const SchemeAction& action : actions_) {
    if (action.ticked) text += action.command + "\r\n";
  }
  return std::string(TrimBlanks(text));
}

// The fallback -1 stands for code text that gives no number.
int ActionList::CodeAt(int index) const { return ToIntOr(actions_[index].code, -1); }

int ActionList::TailStart() const {
  int start = size();
  while (start > 0 && IsTailCode(CodeAt(start - 1))) --start;
  return start;
}

int ActionList::TopSlot() const { return !empty() && IsTopCode(CodeAt(0)) ? 1 : 0; }

// Shifts the entries in between by one and keeps their order: from 4 to 2, the old 2 and 3 become
// 3 and 4. Equal positions change nothing, and selected_ is left to the caller.
void ActionList::Move(int from, int to) {
  if (from < to)
    std::rotate(actions_.begin() + from, actions_.begin() + from + 1, actions_.begin() + to + 1);
  else if (from > to)
    std::rotate(actions_.begin() + to, actions_.begin() + from, actions_.begin() + from + 1);
}

void ActionList::UntickOtherTailEntry(int index) {
  for (int i = std::max(0, size() - kTailLength); i < size(); ++i) {
    if (i != index && IsTailCode(CodeAt(i))) actions_[i].ticked = false;
  }
}

}  // namespace zelu
