// Runs the batch on a worker thread for the window and reports its end on the
// user-interface thread. One run at a time.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/batch/run_loop.h"
#include "gui/window/qt_run_host.h"

namespace zelu::gui {

class RunController : public QObject {
  Q_OBJECT

 public:
  RunController(QtRunHost& host, const OperationRegistry& registry);
  ~RunController() override;

  // Starts a run; false when one is going.
  bool Start(std::vector<std::string> files, std::vector<OperationCommand> commands, BatchInfo info,
             RunOptions options);
  bool running() const { return worker_.joinable(); }
  // Asks the run to stop and lets the window go on painting (and answering the run's
  // questions) until the worker has ended.
  void StopAndWait();

 signals:
  // On the user-interface thread, after the worker has ended.
  void Finished(const zelu::RunSummary& summary);

 private:
  void Join();

  QtRunHost& host_;
  const OperationRegistry& registry_;
  std::thread worker_;
};

}  // namespace zelu::gui
