// Lets the event loop run until a condition holds, for what arrives from other threads
// or from timers.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace zelu::gui {

template <typename Condition>
bool WaitUntil(Condition condition, int timeout_ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace zelu::gui
