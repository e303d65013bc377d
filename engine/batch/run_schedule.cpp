/*
 * Hands pictures to workers and passes their drafts to the thread that gives the turns, in list
 * order. A worker loops over TakeNext and Deposit, while the turn thread calls AwaitDraft and then
 * TurnDone for each index. One mutex guards the shared state, and one condition variable wakes
 * both sides when a draft arrives, a turn ends or a stop is requested.
 */
#include "engine/batch/run_schedule.h"

#include <sys/stat.h>

#include <algorithm>

namespace zelu {

namespace {

// Encoded pictures waiting for their turn may hold this much before workers wait.
constexpr std::uint64_t kPendingBytesBudget = std::uint64_t{256} << 20;

// File sizes stand for picture sizes when choosing the largest picture first.
std::vector<std::uint64_t> FileSizes(const std::vector<std::string>& files) {
  // A file that cannot be examined keeps size 0, so it loses to any larger file in the window.
  std::vector<std::uint64_t> sizes(files.size(), 0);
  for (std::size_t i = 0; i < files.size(); ++i) {
    struct stat st {};
    if (::stat(files[i].c_str(), &st) == 0) sizes[i] = static_cast<std::uint64_t>(st.st_size);
  }
  return sizes;
}

}  // namespace

RunSchedule::RunSchedule(const std::vector<std::string>& files, int jobs)
    : picture_count_(files.size()),
      jobs_(jobs),
      file_sizes_(jobs > 1 ? FileSizes(files) : std::vector<std::uint64_t>()),
      taken_(files.size(), false),
      drafts_(files.size()) {}

std::size_t RunSchedule::Window() const {
  // One job looks 8 pictures ahead, four jobs look 16 ahead.
  return std::max<std::size_t>(8, 4 * static_cast<std::size_t>(jobs_));
}

std::optional<RunSchedule::Taken> RunSchedule::TakeNext() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (stop_.load()) return std::nullopt;
    const auto first =
        std::find(taken_.begin() + static_cast<std::ptrdiff_t>(turns_done_), taken_.end(), false);
    if (first == taken_.end()) return std::nullopt;
    const std::size_t from = static_cast<std::size_t>(first - taken_.begin());
    const std::size_t end = std::min(picture_count_, turns_done_ + Window());
    // The picture whose turn is next is always taken: nothing else can move the run on.
    const bool room = pending_bytes_ < kPendingBytesBudget || from == turns_done_;
    if (from < end && room) {
      std::size_t best = from;
      // The picture whose turn is next goes first whatever its size; otherwise the largest wins,
      // and equal sizes keep list order.
      if (from != turns_done_) {
        for (std::size_t i = from + 1; i < end; ++i)
          if (!taken_[i] && file_sizes_[i] > file_sizes_[best]) best = i;
      }
      taken_[best] = true;
      return Taken{best, started_.fetch_add(1)};
    }
    changed_.wait(lock);
  }
}

void RunSchedule::Deposit(std::size_t index, PictureDraft draft) {
  {
    std::lock_guard lock(mutex_);
    // The budget is checked when a picture is taken, not here, so pictures already in work can
    // carry the total past it.
    if (draft.output) pending_bytes_ += draft.output->bytes.size();
    drafts_[index] = std::move(draft);
  }
  changed_.notify_all();
}

std::optional<PictureDraft> RunSchedule::AwaitDraft(std::size_t index) {
  std::unique_lock lock(mutex_);
  // After a stop, a picture already taken is still waited for, so its worker must deposit a draft
  // or this wait never ends.
  changed_.wait(lock, [&] { return drafts_[index] || (stop_.load() && !taken_[index]); });
  if (!drafts_[index]) return std::nullopt;
  PictureDraft draft = std::move(*drafts_[index]);
  drafts_[index].reset();
  if (draft.output) pending_bytes_ -= draft.output->bytes.size();
  return draft;
}

void RunSchedule::TurnDone(std::size_t index) {
  {
    std::lock_guard lock(mutex_);
    turns_done_ = index + 1;
  }
  changed_.notify_all();
}

void RunSchedule::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    // The flag is atomic, yet it is set under the mutex so that a waiter between its check and its
    // sleep cannot miss the wake-up.
    stop_.store(true);
  }
  changed_.notify_all();
}

}  // namespace zelu
