// Which picture a worker takes next, and the drafts the workers leave for the turns.
// Workers take the largest picture first among the next pictures of the list, never more
// than a window ahead of the turns and never beyond a budget of encoded bytes waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch/picture_draft.h"

namespace zelu {

class RunSchedule {
 public:
  RunSchedule(const std::vector<std::string>& files, int jobs);

  struct Taken {
    std::size_t index;
    int start_number;  // orders the progress
  };
  // The next picture to work on; nothing when all are taken or the run stops.
  std::optional<Taken> TakeNext();
  void Deposit(std::size_t index, PictureDraft draft);
  // For the thread that gives pictures their turns: the draft of picture index once it is
  // there, or nothing when it will never be worked on (the run stopped first).
  std::optional<PictureDraft> AwaitDraft(std::size_t index);
  // The turn of picture index is over: the window moves on.
  void TurnDone(std::size_t index);

  // No picture is started or continued from now on.
  void RequestStop();
  bool stopped() const { return stop_.load(); }

 private:
  std::size_t Window() const;

  std::size_t picture_count_;
  int jobs_;
  std::atomic<bool> stop_{false};
  std::atomic<int> started_{0};

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint64_t> file_sizes_;
  std::vector<bool> taken_;
  std::vector<std::optional<PictureDraft>> drafts_;
  std::size_t turns_done_ = 0;
  std::uint64_t pending_bytes_ = 0;
};

}  // namespace zelu
