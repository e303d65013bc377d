#include "gui/window/run_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

#include "engine/core/heap_policy.h"

namespace zelu::gui {

RunController::RunController(QtRunHost& host, const OperationRegistry& registry)
    : host_(host), registry_(registry) {
  qRegisterMetaType<zelu::RunSummary>("zelu::RunSummary");
}

RunController::~RunController() { StopAndWait(); }

bool RunController::Start(std::vector<std::string> files, std::vector<OperationCommand> commands,
                          BatchInfo info, RunOptions options) {
  if (running()) return false;
  host_.ClearStop();
  worker_ = std::thread([this, files = std::move(files), commands = std::move(commands),
                         info = std::move(info), options = std::move(options)] {
    RunSummary summary = RunParsedBatch(files, commands, info, host_, registry_, options);
    // The window keeps going for hours: what the run freed goes back to the system.
    ReturnFreedMemory();
    host_.mailbox().Post([this, summary = std::move(summary)] {
      Join();
      emit Finished(summary);
    });
  });
  return true;
}

void RunController::Join() {
  if (worker_.joinable()) worker_.join();
}

void RunController::StopAndWait() {
  if (!running()) return;
  host_.RequestStop();
  // The worker may be waiting for this thread (a question, a message): keep serving
  // events until its end has been posted and handled.
  QEventLoop loop;
  const QMetaObject::Connection done = connect(this, &RunController::Finished, &loop, &QEventLoop::quit);
  if (running()) loop.exec();
  disconnect(done);
}

}  // namespace zelu::gui
