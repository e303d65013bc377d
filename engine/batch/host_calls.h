// The host calls of a run: one at a time and in the order they were made, as run_host.h
// promises, without holding up the workers. A call that finds the host busy (an overwrite
// question on screen, a message being read) is queued and its caller goes on; the thread
// that holds the host makes the queued calls before it lets go.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/batch/run_host.h"

namespace zelu {

class HostCalls {
 public:
  using Call = std::function<void(RunHost&)>;

  explicit HostCalls(RunHost& host) : host_(host) {}

  // A call whose caller needs no answer: made now, or queued behind the busy host.
  void Post(Call call);
  // Progress only moves forward: pictures in parallel report out of order.
  void Progress(int percent);
  // A call that needs the host to itself until it returns (the overwrite question):
  // waits until the host is free.
  void Exclusive(const Call& call);
  // The host's stop request; asked past the host's other calls when it is busy.
  bool StopRequested();

 private:
  void Enqueue(std::unique_lock<std::mutex>& lock, Call call);
  // With the host held: makes the queued calls, the lock let go during each.
  void RunQueued(std::unique_lock<std::mutex>& lock);
  void Release(std::unique_lock<std::mutex>& lock);

  RunHost& host_;
  std::mutex mutex_;
  std::condition_variable free_;
  bool busy_ = false;  // a thread holds the host
  std::deque<Call> queued_;
  int last_progress_ = -1;
};

}  // namespace zelu
