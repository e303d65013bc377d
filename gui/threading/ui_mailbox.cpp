#include "gui/threading/ui_mailbox.h"

#include <QMetaObject>
#include <QThread>
#include <future>
#include <utility>

namespace zelu::gui {

void UiMailbox::Post(std::function<void()> call) {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    wake = calls_.empty();
    calls_.push_back(std::move(call));
  }
  // One wake-up serves every call queued until it is delivered.
  if (wake) QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void UiMailbox::Wait(const std::function<void()>& call) {
  if (QThread::currentThread() == thread()) {
    call();
    return;
  }
  std::promise<void> done;
  Post([&call, &done] {
    call();
    done.set_value();
  });
  done.get_future().wait();
}

void UiMailbox::Deliver() {
  // One at a time: a call may run a modal loop that delivers the calls posted meanwhile,
  // and they must come after the ones already waiting.
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    call();
  }
}

}  // namespace zelu::gui
