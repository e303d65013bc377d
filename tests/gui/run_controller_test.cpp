// The window's run: RunBatch on a worker thread, every host call carried over to the
// user-interface thread in the order the run made it.
#include "gui/window/run_controller.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <filesystem>

#include "engine/operations/standard_operations.h"
#include "gui/window/progress_panel.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

TEST(RunController, HostCallsArriveOnTheWindowThreadInRunOrder) {
  zelu::test::ScratchFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 3; ++i) {
    files.push_back(dir.File("p" + std::to_string(i) + ".png"));
    zelu::test::WriteTestPng(files.back(), 120, 80, i);
  }
  std::filesystem::create_directories(dir.File("out"));
  OperationRegistry registry;
  AddStandardOperations(registry);
  ProgressPanel panel;
  QtRunHost host(panel, [](const QString&) { return kStopRun; }, [](const QString&) {});
  RunController runs(host, registry);
  QSignalSpy progress(&panel, &ProgressPanel::ProgressReported);
  QSignalSpy finished(&runs, &RunController::Finished);

  BatchInfo info;
  info.save_to_type = SaveTo::kDestinationFolder;
  info.save_to = dir.File("out");
  const std::vector<OperationCommand> commands =
      ParseCommands({"t=1,Size=1,px=50", "t=1,Size=1,px=50"});
  ASSERT_TRUE(runs.Start(files, commands, info, RunOptions{}));
  EXPECT_FALSE(runs.Start(files, commands, info, RunOptions{})) << "one run at a time";
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_FALSE(runs.running());
  EXPECT_EQ(finished.takeFirst().at(0).value<RunSummary>().saved, 3);

  // One picture after the other: its start, then the end of each of its two commands.
  std::vector<int> reported, expected;
  for (const QList<QVariant>& call : progress) reported.push_back(call.at(0).toInt());
  for (int p = 0; p < 3; ++p)
    for (int c = -1; c < 2; ++c) expected.push_back(RunProgress(p, c, 3, 2));
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(panel.findChild<QLabel*>("lblCurrFile")->text(),
            "当前正在处理：" + QString::fromStdString(files[2]));
  EXPECT_EQ(panel.findChild<QLabel*>("lblCurrOperate")->text(), "当前正在进行：自定义批量压缩");
}

}  // namespace
}  // namespace zelu::gui
