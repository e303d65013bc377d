/*
 * Passes copies of the rename list to one worker thread through a single waiting place guarded by
 * mutex_, and sends the finished names back through the mailbox. The request number travels with
 * each plan and tells whether it is still the newest on arrival.
 */
#include "gui/rename/name_planner.h"

#include <utility>

#include "engine/rename/rename_files.h"

namespace zelu::gui {

NamePlanner::NamePlanner(ShowNames show)
    : show_(std::move(show)), worker_([this] { Work(); }) {}

NamePlanner::~NamePlanner() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // The worker finishes a plan it has begun before it sees stopping_, so this can wait for one.
  worker_.join();
}

void NamePlanner::Request(const RenameList& list) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = list;
    ++requested_;
  }
  wake_.notify_one();
}

void NamePlanner::Work() {
  for (;;) {
    RenameList list;
    std::uint64_t number = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || waiting_; });
      if (stopping_) return;
      list = std::move(*waiting_);
      waiting_.reset();
      number = requested_;
    }
    // Planned without the lock, so Request() is not held up meanwhile.
    const std::vector<RenameStep> steps = PlanRenames(list);
    std::vector<std::string> names;
    names.reserve(list.entries().size());
    for (std::size_t i = 0; i < list.entries().size(); ++i)
      names.push_back(PlannedName(list.entries()[i], steps, i));
    // A plan overtaken by a newer request is dropped.
    mailbox_.Post([this, number, names = std::move(names)] {
      bool newest;
      {
        std::lock_guard lock(mutex_);
        newest = number == requested_;
      }
      if (newest) show_(names);
    });
  }
}

}  // namespace zelu::gui
