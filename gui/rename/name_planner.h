// Plans the names of a rename list on a thread of its own, so that typing over a list of
// thousands is not held up: a request replaces the one still waiting, and only the plan of
// the newest request is shown.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/rename/rename_list.h"
#include "gui/threading/ui_mailbox.h"

namespace zelu::gui {

class NamePlanner {
 public:
  // Gets every entry's name as a run would leave it, on the thread that made the planner.
  using ShowNames = std::function<void(const std::vector<std::string>& names)>;

  explicit NamePlanner(ShowNames show);
  ~NamePlanner();
  NamePlanner(const NamePlanner&) = delete;
  NamePlanner& operator=(const NamePlanner&) = delete;

  void Request(const RenameList& list);

 private:
  void Work();

  ShowNames show_;
  UiMailbox mailbox_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<RenameList> waiting_;
  std::uint64_t requested_ = 0;  // the newest request's number
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace zelu::gui
