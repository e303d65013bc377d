#include "engine/batch/host_calls.h"

#include <utility>

namespace zelu {

void HostCalls::Post(Call call) {
  std::unique_lock lock(mutex_);
  Enqueue(lock, std::move(call));
}

void HostCalls::Progress(int percent) {
  std::unique_lock lock(mutex_);
  if (percent < last_progress_) return;
  last_progress_ = percent;
  Enqueue(lock, [percent](RunHost& host) { host.SetProgress(percent); });
}

void HostCalls::Enqueue(std::unique_lock<std::mutex>& lock, Call call) {
  queued_.push_back(std::move(call));
  if (busy_) return;
  busy_ = true;
  Release(lock);
}

void HostCalls::Exclusive(const Call& call) {
  std::unique_lock lock(mutex_);
  free_.wait(lock, [this] { return !busy_; });
  busy_ = true;
  RunQueued(lock);  // the calls made before this one come first
  lock.unlock();
  try {
    call(host_);
  } catch (...) {
    lock.lock();
    Release(lock);
    throw;
  }
  lock.lock();
  Release(lock);
}

bool HostCalls::StopRequested() {
  std::unique_lock lock(mutex_);
  if (busy_) {
    // A stop must not wait for a question or a message on screen: the flag is read past
    // the call under way.
    lock.unlock();
    return host_.StopRequested();
  }
  busy_ = true;
  RunQueued(lock);
  lock.unlock();
  const bool requested = host_.StopRequested();
  lock.lock();
  Release(lock);
  return requested;
}

void HostCalls::RunQueued(std::unique_lock<std::mutex>& lock) {
  while (!queued_.empty()) {
    const Call call = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    call(host_);
    lock.lock();
  }
}

void HostCalls::Release(std::unique_lock<std::mutex>& lock) {
  RunQueued(lock);
  busy_ = false;
  free_.notify_all();
}

}  // namespace zelu
