// The main window on the offscreen platform, its widgets found by object name: settings
// read and written, the tool-bar dispatch and its refusals, runs on the worker thread with
// the progress panel, the overwrite question, the scheme menu, the view modes, stopping.
#include "gui/window/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <unistd.h>

#include "action_icons.h"
#include "engine/batch/run_loop.h"
#include "engine/core/ini_file.h"
#include "engine/core/message_language.h"
#include "engine/formats/picture_loader.h"
#include "engine/operations/catalogue.h"
#include "gui/browse/picture_lists.h"
#include "gui/context/window_handover.h"
#include "gui/controls/folder_opener.h"
#include "gui/notices/notice_panel.h"
#include "gui/window/progress_panel.h"
#include "gui/window/run_report_dialog.h"
#include "loopback_http_server.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

namespace fs = std::filesystem;

// A window on a settings folder of its own, with a folder of pictures beside it.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    fs::create_directories(Settings());
    fs::create_directories(Pictures());
  }

  std::string Settings() const { return dir_.File("settings"); }
  std::string Pictures() const { return dir_.File("pictures"); }

  // count PNGs of width x height in the pictures folder.
  QStringList WritePictures(int count, int width = 200, int height = 120) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      const std::string path = Pictures() + "/p" + std::to_string(i) + ".png";
      zelu::test::WriteTestPng(path, width, height, i);
      paths << QString::fromStdString(path);
    }
    return paths;
  }

  MainWindow& OpenWindow(const QStringList& files = {}) {
    QStringList arguments = {"zelu-batch-gui", "--settings", QString::fromStdString(Settings())};
    arguments << files;
    context_ = std::make_unique<AppContext>(AppContext::Start(arguments));
    window_ = std::make_unique<MainWindow>(*context_);
    window_->Open();
    window_->show();
    return *window_;
  }

  template <class T>
  T* Find(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Runs action, then waits for the run it starts to end.
  RunSummary RunAndWait(const std::function<void()>& action) {
    QSignalSpy ended(window_.get(), &MainWindow::RunEnded);
    action();
    EXPECT_TRUE(ended.count() > 0 || ended.wait(60000));
    return ended.isEmpty() ? RunSummary{} : ended.takeFirst().at(0).value<RunSummary>();
  }

  // When the next modal dialog comes up, hands it to act (the test goes on meanwhile).
  static void OnNextDialog(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        poll->stop();
        poll->deleteLater();
        act(dialog);
      }
    });
    poll->start();
  }

  void UseDestination(const std::string& folder) {
    fs::create_directories(folder);
    Find<QRadioButton>("rbFreePath")->click();
    boxes_.picked_folder = QString::fromStdString(folder);
    Find<QPushButton>("btnSelPath")->click();
  }

  zelu::test::ScratchFolder dir_;
  test::RecordingBoxes boxes_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<MainWindow> window_;
};

// The tool bar in the order of the original: the operation buttons come from the
// catalogue, and only those whose dialog the window has are enabled.
TEST_F(MainWindowTest, ToolBarKeepsItsButtonsInOrderWithTheCatalogueOnes) {
  OpenWindow();
  auto* bar = Find<QToolBar>("CoolBar1");
  QStringList names;
  for (QAction* action : bar->actions())
    if (QWidget* widget = bar->widgetForAction(action); widget && !action->isSeparator())
      names << widget->objectName();
  EXPECT_EQ(names, (QStringList{"tBtnProduct", "tBtnView", "tBtnAdvance", "tBtnRename", "tBtn1WW",
                                "tBtn1", "tBtn2", "tBtn3", "tBtn4", "tBtn5", "tBtn6", "tBtn0",
                                "tBtnOK", "tBtnCancel"}));
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    bool enabled;
  } operations[] = {{"tBtn1", "压缩", "自定义批量压缩", true},
                    {"tBtn2", "转格式", "批量转换格式", true},
                    {"tBtn3", "旋转", "批量旋转", true},
                    {"tBtn4", "文字", "批量添加文字", true},
                    {"tBtn5", "水印", "批量添加水印", true}};
  for (const auto& expected : operations) {
    auto* button = Find<QToolButton>(expected.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption)) << expected.name;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint)) << expected.name;
    EXPECT_EQ(button->isEnabled(), expected.enabled) << expected.name;
  }
  // Every catalogue row with a button has it, under its name and caption.
  for (const CatalogueRow& row : Catalogue()) {
    if (!row.tool_bar) continue;
    auto* button = Find<QToolButton>(row.tool_bar->object_name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(row.tool_bar->caption));
    EXPECT_EQ(button->isVisibleTo(window_.get()), !row.tool_bar->hidden);
  }
}

TEST_F(MainWindowTest, EveryShownToolButtonHasItsPicture) {
  OpenWindow();
  auto* bar = Find<QToolBar>("CoolBar1");
  int shown = 0;
  for (QAction* action : bar->actions()) {
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button || !action->isVisible()) continue;
    test::ExpectActionIcon(button->icon(), button->objectName().toStdString());
    ++shown;
  }
  // 查看, 高级设置, 更名, the five operations, 组合处理 and 退出.
  EXPECT_EQ(shown, 10);
}

TEST_F(MainWindowTest, EmptySettingsOpenBesideTheSourceAndCloseWithTheBatchKeys) {
  MainWindow& window = OpenWindow();
  EXPECT_TRUE(Find<QRadioButton>("rbOriPath")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>("EditDesPath")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>("tBtn1WW")->isVisible());
  EXPECT_FALSE(Find<QToolButton>("tBtn6")->isVisible());
  EXPECT_EQ(Find<QToolButton>("tBtnCancel")->text(), "退出");
  window.close();
  IniFile written(Settings() + "/Zelu2.ini");
  ASSERT_TRUE(written.Load());
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"SaveToType", "1"}, {"CompressFunc", "1"}, {"SaveQuality", "3"},
                  {"aSaveToJpeg", "0"}, {"KeepUpdTime", "1"}, {"SaveExif", "1"},
                  {"OverSaveType", "1"}, {"SaveTo", ""}};
  for (const auto& e : expected) EXPECT_EQ(written.ReadString("Batch", e.key, "?"), e.value) << e.key;
  EXPECT_TRUE(written.HasKey("Batch", "DefFolder"));
}

TEST_F(MainWindowTest, CompressTickedPicturesToTheLongSideChosenInTheDialog) {
  const QStringList pictures = WritePictures(4, 1000, 600);
  MainWindow& window = OpenWindow(pictures);
  UseDestination(dir_.File("out"));
  auto* panel = Find<ProgressPanel>("PanelProgress");
  QSignalSpy progress(panel, &ProgressPanel::ProgressReported);
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* dialog) {
      auto* pixels = dialog->findChild<QLineEdit*>("EditMaxPx");
      ASSERT_NE(pixels, nullptr);
      pixels->setText("640");
      dialog->findChild<QPushButton*>("BtnOK")->click();
    });
    Find<QToolButton>("tBtn1")->click();
  });
  EXPECT_EQ(summary.saved, 4);
  for (int i = 0; i < 4; ++i) {
    Bitmap output;
    ASSERT_TRUE(LoadPicture(output, dir_.File("out/p" + std::to_string(i) + ".png"), 1));
    EXPECT_EQ(output.width(), 640);
    EXPECT_EQ(output.height(), 384);
  }
  // Pictures in parallel report out of order and the run passes on only values that do not
  // go back: what arrives is a rising part of the progress values, from the first picture's
  // start to the last picture's end.
  std::vector<int> reported;
  for (const QList<QVariant>& call : progress) reported.push_back(call.at(0).toInt());
  std::multiset<int> possible;
  for (int p = 0; p < 4; ++p)
    for (int i = -1; i < 1; ++i) possible.insert(RunProgress(p, i, 4, 1));
  ASSERT_FALSE(reported.empty());
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_TRUE(std::includes(possible.begin(), possible.end(), reported.begin(), reported.end()));
  // The first value is a picture's start: with several workers, not always the first one's.
  std::set<int> starts;
  for (int p = 0; p < 4; ++p) starts.insert(RunProgress(p, -1, 4, 1));
  EXPECT_TRUE(starts.contains(reported.front())) << reported.front();
  EXPECT_EQ(reported.back(), RunProgress(3, 0, 4, 1));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(Find<QToolButton>("tBtn1")->isEnabled());
  EXPECT_FALSE(window.running());
}

TEST_F(MainWindowTest, AddTextDrawsOnEveryPictureAndSavesIt) {
  const QStringList pictures = WritePictures(2, 300, 200);
  OpenWindow(pictures);
  UseDestination(dir_.File("out"));
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* dialog) {
      auto* memo = dialog->findChild<QPlainTextEdit*>("MemoTemplate");
      ASSERT_NE(memo, nullptr);
      memo->setPlainText("Zelu <序号>");
      dialog->findChild<QPushButton*>("BtnOK")->click();
    });
    Find<QToolButton>("tBtn4")->click();
  });
  EXPECT_EQ(summary.saved, 2);
  for (int i = 0; i < 2; ++i) {
    Bitmap source;
    Bitmap output;
    ASSERT_TRUE(LoadPicture(source, pictures[i].toStdString(), 1));
    ASSERT_TRUE(LoadPicture(output, dir_.File("out/p" + std::to_string(i) + ".png"), 1));
    ASSERT_EQ(output.width(), 300);
    ASSERT_EQ(output.height(), 200);
    // The text sits in the bottom-right corner, the default anchor: the top-left
    // quarter is the source's, the bottom-right one is not.
    int changed_top_left = 0;
    int changed_bottom_right = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300 * 3; ++x) {
        if (source.row(y)[x] == output.row(y)[x]) continue;
        if (y < 100 && x < 150 * 3) ++changed_top_left;
        if (y >= 100 && x >= 150 * 3) ++changed_bottom_right;
      }
    EXPECT_EQ(changed_top_left, 0) << i;
    EXPECT_GT(changed_bottom_right, 0) << i;
  }
}

// "更名" opens the rename dialog on the to-process list, whose names the window's settings
// folder then keeps.
TEST_F(MainWindowTest, RenameButtonRenamesTheToProcessPictures) {
  const QStringList pictures = WritePictures(2);
  OpenWindow(pictures);
  QStringList listed;
  OnNextDialog([&listed](QWidget* dialog) {
    auto* files = dialog->findChild<QTreeWidget*>("lvFiles");
    ASSERT_NE(files, nullptr);
    for (int row = 0; row < files->topLevelItemCount(); ++row)
      listed << files->topLevelItem(row)->text(0);
    dialog->findChild<QRadioButton*>("rbCustom")->click();
    dialog->findChild<QComboBox*>("cbTemplate")->setEditText("r#");
    dialog->findChild<QPushButton*>("BtnStart")->click();
  });
  Find<QToolButton>("tBtnRename")->click();
  EXPECT_EQ(listed, pictures);
  for (const char* name : {"r0001.png", "r0002.png"})
    EXPECT_TRUE(fs::exists(Pictures() + "/" + name)) << name;
  IniFile saved(context_->SettingsFile());
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.ReadInteger("BatRename", "ProjMode", 0), 1);
}

// The watermark dialog previews on the first picture and lays the first listed stamp at
// the bottom right of every picture.
TEST_F(MainWindowTest, WatermarkTheListedStampOntoEveryPicture) {
  const QStringList pictures = WritePictures(3);
  const std::string stamp = dir_.File("stamp.png");
  zelu::test::WriteTestPng(stamp, 20, 10);
  zelu::test::WriteBytes(Settings() + "/brStamp.qpt", stamp + "\n");
  OpenWindow(pictures);
  UseDestination(dir_.File("out"));
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* dialog) { dialog->findChild<QPushButton*>("BtnOK")->click(); });
    Find<QToolButton>("tBtn5")->click();
  });
  EXPECT_EQ(summary.saved, 3);
  for (int i = 0; i < 3; ++i) {
    Bitmap output;
    ASSERT_TRUE(LoadPicture(output, dir_.File("out/p" + std::to_string(i) + ".png"), 1));
    EXPECT_EQ(output.width(), 200);
  }
  // p0's bottom-right pixel (199, 119) is (113, 83, 62) (the test PNG's 7x, 5y, x + y, each
  // mod 256) under the stamp's last pixel (19, 9), (133, 45, 28), fully opaque in the normal
  // mode: (255 x stamp + picture) >> 8 per channel.
  Bitmap first;
  ASSERT_TRUE(LoadPicture(first, dir_.File("out/p0.png"), 1));
  const std::uint8_t* corner = first.row(119) + 3 * 199;
  EXPECT_EQ(corner[2], (255 * 133 + 113) >> 8);
  EXPECT_EQ(corner[1], (255 * 45 + 83) >> 8);
  EXPECT_EQ(corner[0], (255 * 28 + 62) >> 8);
}

// However narrow the user makes the window, every shown tool button stays on the bar.
TEST_F(MainWindowTest, EveryToolButtonStaysVisibleAtTheSmallestWidth) {
  MainWindow& window = OpenWindow();
  window.resize(200, 600);
  QApplication::processEvents();
  auto* bar = Find<QToolBar>("CoolBar1");
  for (const char* name : {"tBtnView", "tBtnAdvance", "tBtnRename", "tBtn1", "tBtn2", "tBtn3",
                           "tBtn4", "tBtn5", "tBtn0", "tBtnCancel"}) {
    auto* button = Find<QToolButton>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
    EXPECT_LE(button->geometry().right(), bar->width()) << name;
  }
}

TEST_F(MainWindowTest, ToolBarRefusals) {
  MainWindow& window = OpenWindow();
  Find<QToolButton>("tBtn1")->click();
  ASSERT_EQ(boxes_.infos.size(), 1u);
  EXPECT_EQ(boxes_.infos[0], "请选择准备处理的图片！");

  window.close();
  const QStringList pictures = WritePictures(1);
  OpenWindow(pictures);
  Find<QRadioButton>("rbFreePath")->click();
  Find<QToolButton>("tBtn1")->click();
  ASSERT_EQ(boxes_.infos.size(), 2u);
  EXPECT_EQ(boxes_.infos[1], "请选择需要保存的指定文件夹！");
  // The scheme menu refuses the same way.
  const auto* menu = window_->findChild<QMenu*>("PopProject");
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->actions().isEmpty());
  menu->actions().front()->trigger();
  ASSERT_EQ(boxes_.infos.size(), 3u);
  EXPECT_EQ(boxes_.infos[2], "请选择需要保存的指定文件夹！");
}

// What the window refuses before a run starts, with one box saying why: a destination no
// output can go to (before the dialog opens) and a scheme command no operation handles.
TEST_F(MainWindowTest, RefusalsBeforeTheRunStarts) {
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/odd.qpbatu",
                         "1/x/1/t=1,Size=1,px=50\r\n1/y/2/t=999\r\n");
  const QStringList pictures = WritePictures(1);
  OpenWindow(pictures);
  const std::string out = dir_.File("out");
  UseDestination(out);
  const auto run_odd = [&] {
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "odd/用户") action->trigger();
  };
  QSignalSpy ended(window_.get(), &MainWindow::RunEnded);
  run_odd();
  ASSERT_EQ(boxes_.title_boxes.size(), 1u);
  EXPECT_EQ(boxes_.title_boxes[0], "command line 2 \"t=999\" names no operation (code 999)");

  fs::remove(out);
  zelu::test::WriteBytes(out, "a file, not a folder");
  Find<QToolButton>("tBtn1")->click();  // no dialog comes up
  ASSERT_EQ(boxes_.title_boxes.size(), 2u);
  EXPECT_EQ(boxes_.title_boxes[1], "the destination folder " +
                                       Find<QLineEdit>("EditDesPath")->text() +
                                       " cannot be used: it is not a folder");
  EXPECT_FALSE(window_->running());
  EXPECT_TRUE(ended.isEmpty());
  EXPECT_TRUE(boxes_.infos.empty());
}

// A picture the list reaches by two paths is run once, as the runner runs it.
TEST_F(MainWindowTest, APictureListedTwiceIsRunOnce) {
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  const QStringList pictures = WritePictures(1);
  const std::string second_name = Pictures() + "/second.png";
  fs::create_hard_link(pictures[0].toStdString(), second_name);
  OpenWindow({pictures[0], QString::fromStdString(second_name)});
  UseDestination(dir_.File("out"));
  const RunSummary summary = RunAndWait([&] {
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "half/用户") action->trigger();
  });
  EXPECT_EQ(summary.pictures, 1);
  EXPECT_EQ(summary.saved, 1);
  EXPECT_TRUE(fs::exists(dir_.File("out/p0.png")));
  EXPECT_FALSE(fs::exists(dir_.File("out/second.png")));
}

TEST_F(MainWindowTest, OverwriteAllIsAskedOnceAcrossRunsAndStopEndsTheRun) {
  // Saved beside the sources under the same names: every picture's name is taken.
  const QStringList pictures = WritePictures(2);
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  OpenWindow(pictures);
  int asked = 0;
  window_->SetOverwriteQuestion([&asked](const QString&) {
    ++asked;
    return kOverwriteAll;
  });
  const auto run_half = [&] {
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "half/用户") action->trigger();
  };
  EXPECT_EQ(RunAndWait(run_half).saved, 2);
  EXPECT_EQ(RunAndWait(run_half).saved, 2);
  EXPECT_EQ(asked, 1);

  // In a new window, Escape on the prompt stops the run: nothing more is written.
  window_->close();
  OpenWindow(pictures);
  OnNextDialog([](QWidget* prompt) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(prompt, &escape);
  });
  const RunSummary stopped = RunAndWait(run_half);
  EXPECT_EQ(stopped.saved, 0);
  EXPECT_TRUE(stopped.stopped);
}

// Saved beside the source, the first question is about the original picture: Enter on
// the prompt keeps it and writes a numbered copy.
TEST_F(MainWindowTest, EnterOnThePromptKeepsTheOriginal) {
  const QStringList pictures = WritePictures(1);
  const std::string source = pictures[0].toStdString();
  const std::string original = zelu::test::ReadBytes(source);
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  OpenWindow(pictures);
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* prompt) {
      EXPECT_EQ(prompt->objectName(), "fmExistPrompt");
      QTest::keyClick(prompt, Qt::Key_Return);
    });
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "half/用户") action->trigger();
  });
  EXPECT_EQ(summary.saved, 1);
  EXPECT_TRUE(zelu::test::ReadBytes(source) == original);
  Bitmap copy;
  ASSERT_TRUE(LoadPicture(copy, Pictures() + "/p0_1.png", 1));
  EXPECT_EQ(copy.width(), 100);
}

// "取消(&C)" stops the run it was given in; the next run asks again.
TEST_F(MainWindowTest, CancelOnThePromptStopsOnlyItsRun) {
  const QStringList pictures = WritePictures(2);
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  OpenWindow(pictures);
  std::deque<OverwriteAnswer> answers = {kStopRun, kSkip, kSkip};
  int asked = 0;
  window_->SetOverwriteQuestion([&](const QString&) {
    ++asked;
    if (answers.empty()) return kStopRun;
    const OverwriteAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  });
  const auto run_half = [&] {
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "half/用户") action->trigger();
  };
  const RunSummary cancelled = RunAndWait(run_half);
  EXPECT_TRUE(cancelled.stopped);
  EXPECT_EQ(asked, 1);
  const RunSummary next = RunAndWait(run_half);
  EXPECT_FALSE(next.stopped);
  EXPECT_EQ(next.skipped, 2);
  EXPECT_EQ(asked, 3);
}

// Pictures another start hands over during a run wait for its end: the list the run was
// started from stays as it was.
TEST_F(MainWindowTest, PicturesHandedOverDuringARunAreListedWhenItEnds) {
  const QStringList pictures = WritePictures(2);
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  const std::string runtime = dir_.File("run");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  const QString address =
      HandoverAddress(QString::fromStdString(runtime), QString::fromStdString(Settings()));
  OpenWindow({pictures[0]});
  window_->ListenForHandedFiles(address);
  auto* lists = Find<PictureLists>("PanelRight");
  QStringList listed_during_run;
  // Saved beside the source, the picture's name is taken: the question comes mid-run.
  window_->SetOverwriteQuestion([&](const QString&) {
    const AppContext second = AppContext::Start(
        {"zelu-batch-gui", "--settings", QString::fromStdString(Settings()), pictures[1]});
    EXPECT_TRUE(HandOverToOpenWindow(second, address));
    listed_during_run = lists->ToProcess();
    return kSkip;
  });
  RunAndWait([&] {
    for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "half/用户") action->trigger();
  });
  EXPECT_EQ(listed_during_run, QStringList{pictures[0]});
  EXPECT_EQ(lists->ToProcess(), pictures);
}

// The engine's Chinese messages bound for a test's length, as the window binds them under
// a zh locale; then the texts are as written again, as the other tests expect them.
class BoundChineseMessages {
 public:
  BoundChineseMessages() { BindMessages(true, ZELU_LOCALE_DIR); }
  ~BoundChineseMessages() { ::unsetenv("LANGUAGE"); }
  BoundChineseMessages(const BoundChineseMessages&) = delete;
  BoundChineseMessages& operator=(const BoundChineseMessages&) = delete;
};

TEST_F(MainWindowTest, ReportGivesReasonsInChineseAndOpensTheFolderTheResultsWentTo) {
  const BoundChineseMessages chinese;
  fs::create_directories(Settings() + "/Batch");
  zelu::test::WriteBytes(Settings() + "/Batch/half.qpbatu", "1/缩放/1/t=1,Size=1,px=50\r\n");
  const QString good = WritePictures(1).front();
  const std::string broken = Pictures() + "/broken.png";
  zelu::test::WriteBytes(broken, "not a picture");
  const struct {
    bool into_folder;
    std::string folder;
  } cases[] = {{false, Pictures()}, {true, dir_.File("out")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    OpenWindow({QString::fromStdString(broken), good});
    if (c.into_folder) UseDestination(c.folder);
    window_->SetOverwriteQuestion([](const QString&) { return kSerial; });
    RunAndWait([&] {
      for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
        if (action->text() == "half/用户") action->trigger();
    });
    auto* report = Find<RunReportDialog>("TfmRunReport");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->findChild<QLabel*>("lblSaved")->text(), "已保存：1 张");
    auto* failures = report->findChild<QTreeWidget*>("lvFailures");
    ASSERT_EQ(failures->topLevelItemCount(), 1);
    EXPECT_EQ(failures->topLevelItem(0)->text(0), QString::fromStdString(broken));
    EXPECT_EQ(failures->topLevelItem(0)->text(1), "文件已损坏，或是无法读取的该格式变种");
    QStringList opened;
    SetFolderOpener([&opened](const QString& folder) { opened << folder; });
    report->findChild<QPushButton*>("btnOpenFolder")->click();
    SetFolderOpener({});
    EXPECT_EQ(opened, QStringList{QString::fromStdString(c.folder)});
    window_->close();
  }
}

TEST_F(MainWindowTest, SchemeMenuTakesFifteenEntriesAndRunsTheTickedCommands) {
  fs::create_directories(Settings() + "/Batch");
  // With the four system schemes start-up installs: 20 system and 3 user schemes.
  for (int i = 0; i < 16; ++i)
    zelu::test::WriteBytes(Settings() + "/Batch/s" + std::to_string(10 + i) + ".qpbat",
                     "1/缩放/1/t=1,Size=1,px=50\r\n");
  for (const char* user : {"u1", "u2", "u3"})
    zelu::test::WriteBytes(Settings() + "/Batch/" + user + ".qpbatu", "1/x/1/t=1,Size=1,px=50\r\n");
  const QStringList pictures = WritePictures(1, 100, 60);
  OpenWindow(pictures);
  auto* menu = window_->findChild<QMenu*>("PopProject");
  ASSERT_NE(menu, nullptr);
  int items = 0, separators = 0;
  for (QAction* action : menu->actions()) (action->isSeparator() ? separators : items)++;
  EXPECT_EQ(items, 15);
  EXPECT_EQ(separators, 0);

  UseDestination(dir_.File("out"));
  QAction* s10 = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == "s10/系统") s10 = action;
  ASSERT_NE(s10, nullptr);
  EXPECT_EQ(RunAndWait([&] { s10->trigger(); }).saved, 1);
  Bitmap output;
  ASSERT_TRUE(LoadPicture(output, dir_.File("out/p0.png"), 1));
  EXPECT_EQ(output.width(), 50);
}

// "组合处理" runs what the combination dialog returns, and a scheme saved in the dialog is on
// the scheme menu as soon as the dialog closes.
TEST_F(MainWindowTest, CombinationButtonRunsTheDialogsCommandsAndListsASavedScheme) {
  const QStringList pictures = WritePictures(1, 100, 60);
  OpenWindow(pictures);
  UseDestination(dir_.File("out"));
  boxes_.texts = {"mine"};
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* dialog) {
      for (const char* button : {"BtnDeleteAll", "BtnAct37", "BtnSaveScheme", "BtnOK"})
        dialog->findChild<QPushButton*>(button)->click();
    });
    Find<QToolButton>("tBtn0")->click();
  });
  EXPECT_EQ(summary.saved, 1);
  // Black and white: the coloured picture comes out grey.
  const auto grey_pixels = [](const std::string& path) {
    Bitmap picture;
    EXPECT_TRUE(LoadPicture(picture, path, 1));
    int grey = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const std::uint8_t* pixel = picture.row(y) + x * picture.bytes_per_pixel();
        grey += pixel[0] == pixel[1] && pixel[1] == pixel[2];
      }
    return grey;
  };
  EXPECT_LT(grey_pixels(pictures[0].toStdString()), 100 * 60);
  EXPECT_EQ(grey_pixels(dir_.File("out/p0.png")), 100 * 60);
  QStringList entries;
  for (QAction* action : window_->findChild<QMenu*>("PopProject")->actions())
    entries << action->text();
  EXPECT_TRUE(entries.contains("mine/用户")) << entries.join(" ").toStdString();
}

TEST_F(MainWindowTest, ViewButtonStepsThroughTheModes) {
  MainWindow& window = OpenWindow();
  auto* view = Find<QToolButton>("tBtnView");
  EXPECT_EQ(window.view_mode(), 0);
  std::vector<int> modes;
  for (int i = 0; i < 3; ++i) {
    view->click();
    modes.push_back(window.view_mode());
  }
  EXPECT_EQ(modes, (std::vector<int>{4, 5, 0}));
  window.findChild<QAction*>("NView4")->trigger();
  EXPECT_EQ(window.view_mode(), 4);
  EXPECT_TRUE(window.findChild<QAction*>("NView4")->isChecked());
}

TEST_F(MainWindowTest, StopButtonEndsTheRunAndGivesThePanelsBack) {
  const QStringList pictures = WritePictures(60, 1200, 900);
  OpenWindow(pictures);
  UseDestination(dir_.File("out"));
  auto* panel = Find<ProgressPanel>("PanelProgress");
  const RunSummary summary = RunAndWait([&] {
    OnNextDialog([](QWidget* dialog) { dialog->findChild<QPushButton*>("BtnOK")->click(); });
    Find<QToolButton>("tBtn1")->click();
    EXPECT_FALSE(Find<QWidget>("PanelLeft")->isEnabled());
    EXPECT_TRUE(panel->isVisible());
    panel->findChild<QPushButton*>("BtnStop")->click();
  });
  EXPECT_TRUE(summary.stopped);
  EXPECT_LT(summary.saved, 60);
  EXPECT_TRUE(Find<QWidget>("PanelLeft")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>("tBtn1")->isEnabled());
  EXPECT_FALSE(panel->isVisible());
}

// Closing during a run asks first: No keeps the run going to its end; Yes stops it, and
// the window closes once the run has ended, leaving no temporary file.
TEST_F(MainWindowTest, ClosingDuringARunAsksAndClosesWhenTheRunHasEnded) {
  const QStringList pictures = WritePictures(4, 400, 300);
  OpenWindow(pictures);
  const std::string out = dir_.File("out");
  UseDestination(out);
  boxes_.questions.clear();
  const auto start = [&] {
    OnNextDialog([](QWidget* dialog) { dialog->findChild<QPushButton*>("BtnOK")->click(); });
    Find<QToolButton>("tBtn1")->click();
  };
  const QString question = QStringLiteral("正在处理图片，确定中断并退出吗？");

  boxes_.yes = false;
  const RunSummary kept = RunAndWait([&] {
    start();
    ASSERT_TRUE(window_->running());
    EXPECT_FALSE(window_->close());
  });
  EXPECT_EQ(boxes_.questions, std::vector<QString>{question});
  EXPECT_FALSE(kept.stopped);
  EXPECT_EQ(kept.saved, 4);
  EXPECT_TRUE(window_->isVisible());

  boxes_.yes = true;
  fs::remove_all(out);
  fs::create_directories(out);
  start();
  ASSERT_TRUE(window_->running());
  window_->close();
  // The user-interface thread did not wait for the run: it is still going.
  EXPECT_TRUE(window_->running());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(boxes_.questions, (std::vector<QString>{question, question}));
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }, 60000));
  EXPECT_FALSE(window_->running());
  EXPECT_TRUE(boxes_.title_boxes.empty());
  for (const auto& entry : fs::directory_iterator(out))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// The sockets this process has open.
int OpenSockets() {
  int sockets = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    char target[64] = {};
    if (readlink(entry.path().c_str(), target, sizeof target - 1) > 0 &&
        std::string_view(target).starts_with("socket:"))
      ++sockets;
  }
  return sockets;
}

// Without a notice server set, nothing leaves the machine: no socket is opened at all.
TEST_F(MainWindowTest, NoticesPanelWithoutAServerOpensNoSocket) {
  const int before = OpenSockets();
  OpenWindow();
  // The time a worker would have taken to ask, had there been one.
  WaitUntil([] { return false; }, 500);
  EXPECT_EQ(OpenSockets(), before);
  auto* panel = Find<TFrameAd>("TFrameAd");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget()->objectName(), "PanelRight");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(panel->findChild<QTimer*>("Timer1")->isActive());
}

// With one set in Zelu2.ini, the window asks it for "Batch" and shows its strip below the
// lists.
TEST_F(MainWindowTest, NoticesPanelAsksTheServerOfTheSettingsBelowTheLists) {
  zelu::test::LoopbackHttpServer server([](const std::string& target) {
    return zelu::test::LoopbackHttpServer::Reply{
        200, target.starts_with("/new/cnfg.asp") ? "300;48;600000;news.htm" : "<p>news</p>"};
  });
  IniFile settings(Settings() + "/Zelu2.ini");
  settings.WriteString("Notice", "ConfigUrl", server.Address("/new/cnfg.asp"));
  ASSERT_TRUE(settings.Save());
  OpenWindow();
  auto* panel = Find<TFrameAd>("TFrameAd");
  ASSERT_TRUE(WaitUntil([&] { return panel->isVisible(); }));
  EXPECT_EQ(panel->height(), 48);
  const std::vector<std::string> targets = server.Targets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_NE(targets[0].find("&Name=Batch&"), std::string::npos) << targets[0];
  EXPECT_EQ(targets[1], "/new/news.htm");
  auto* lists = Find<QWidget>("PanelRight");
  EXPECT_EQ(lists->layout()->indexOf(panel), lists->layout()->count() - 1);
}

}  // namespace
}  // namespace zelu::gui
