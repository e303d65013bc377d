// Work handed from other threads to the user-interface thread. Calls queue up under a
// plain mutex, and the queued event only wakes the receiving thread: what a call carries
// goes through the mutex, which the thread checkers of the test build can see (Qt's own
// queues they cannot).
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace zelu::gui {

class UiMailbox : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Runs call on this object's thread, in the order of posting; from any thread.
  void Post(std::function<void()> call);
  // Runs call on this object's thread and returns when it has run; on that thread itself,
  // runs it at once. The receiving thread must be serving events.
  void Wait(const std::function<void()>& call);

 private slots:
  void Deliver();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
};

}  // namespace zelu::gui
