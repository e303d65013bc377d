// A second start of the program hands its files to the window open on the same settings
// folder: through the socket in a runtime folder of the test's own, in this process, and
// with the built program started twice.
#include "gui/context/window_handover.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>
#include <cstring>
#include <filesystem>
#include <memory>

#include "gui/browse/picture_lists.h"
#include "gui/window/main_window.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

namespace fs = std::filesystem;

// The working folder changed for a test's length.
class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& folder) : previous_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  QString previous_;
};

class WindowHandoverTest : public ::testing::Test {
 protected:
  WindowHandoverTest() {
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(Settings());
    fs::create_directories(Pictures());
    for (int i = 0; i < 3; ++i) {
      const std::string path = Pictures() + "/p" + std::to_string(i) + ".png";
      zelu::test::WriteTestPng(path, 40, 30, i);
      pictures_ << QString::fromStdString(path);
    }
  }

  std::string Runtime() const { return dir_.File("run"); }
  std::string Settings() const { return dir_.File("settings"); }
  std::string Pictures() const { return dir_.File("pictures"); }
  QString Address() const {
    return HandoverAddress(QString::fromStdString(Runtime()), QString::fromStdString(Settings()));
  }

  // A start of the program with arguments after the settings option.
  static std::unique_ptr<AppContext> Start(const std::string& settings,
                                           const QStringList& arguments) {
    QStringList all = {"zelu-batch-gui", "--settings", QString::fromStdString(settings)};
    return std::make_unique<AppContext>(AppContext::Start(all << arguments));
  }

  // The first start: its window, open and listening.
  MainWindow& OpenFirstWindow(const QStringList& files) {
    first_context_ = Start(Settings(), files);
    first_ = std::make_unique<MainWindow>(*first_context_);
    first_->Open();
    first_->ListenForHandedFiles(Address());
    first_->show();
    return *first_;
  }

  QStringList FirstList() const {
    return first_->findChild<PictureLists*>("PanelRight")->ToProcess();
  }

  zelu::test::ScratchFolder dir_;
  test::RecordingBoxes boxes_;
  QStringList pictures_;
  std::unique_ptr<AppContext> first_context_;
  std::unique_ptr<MainWindow> first_;
};

// The second start's pictures join the first window's list after its own, a picture
// already listed once, a relative path taken against the second start's working folder;
// the window comes back from the task bar.
TEST_F(WindowHandoverTest, SecondStartsFilesJoinTheFirstWindowsList) {
  MainWindow& first = OpenFirstWindow({pictures_[0]});
  first.showMinimized();
  const WorkingFolder pictures_folder(QString::fromStdString(Pictures()));
  const auto second = Start(Settings(), {pictures_[1], pictures_[0], "p2.png"});
  ASSERT_TRUE(HandOverToOpenWindow(*second, Address()));
  // The answer comes once the files are listed.
  EXPECT_EQ(FirstList(), pictures_);
  EXPECT_FALSE(first.isMinimized());
  // A start without files only brings the window forward.
  EXPECT_TRUE(HandOverToOpenWindow(*Start(Settings(), {}), Address()));
  EXPECT_EQ(FirstList(), pictures_);
}

// "--new-window" opens a window of its own, which leaves the address to the first one; a
// start on another settings folder talks to a window of that folder only.
TEST_F(WindowHandoverTest, NewWindowAndOtherSettingsFoldersOpenTheirOwnWindows) {
  OpenFirstWindow({});
  const auto own = Start(Settings(), {"--new-window", pictures_[0]});
  EXPECT_TRUE(own->new_window);
  EXPECT_EQ(own->files, QStringList{pictures_[0]});
  EXPECT_FALSE(HandOverToOpenWindow(*own, Address()));
  MainWindow second(*own);
  second.Open();
  second.ListenForHandedFiles(Address());
  EXPECT_TRUE(HandOverToOpenWindow(*Start(Settings(), {pictures_[1]}), Address()));
  EXPECT_EQ(FirstList(), QStringList{pictures_[1]});
  EXPECT_EQ(second.findChild<PictureLists*>("PanelRight")->ToProcess(), QStringList{pictures_[0]});

  const std::string other = dir_.File("other");
  fs::create_directories(other);
  fs::create_directory_symlink(Settings(), dir_.File("link"));
  const QString runtime = QString::fromStdString(Runtime());
  const struct {
    std::string folder;
    bool same;
  } folders[] = {{dir_.File("link"), true}, {Settings() + "/../settings/", true}, {other, false}};
  for (const auto& f : folders)
    EXPECT_EQ(HandoverAddress(runtime, QString::fromStdString(f.folder)) == Address(), f.same)
        << f.folder;
  EXPECT_FALSE(HandOverToOpenWindow(*Start(other, {pictures_[2]}),
                                    HandoverAddress(runtime, QString::fromStdString(other))));
  EXPECT_EQ(FirstList(), QStringList{pictures_[1]});
}

// A socket file left by a window that ended without removing it: the start that finds it
// answered by no one opens the window itself, and that window takes the address over.
TEST_F(WindowHandoverTest, StaleSocketFileLeavesTheStartToOpenTheWindow) {
  const QByteArray address = Address().toUtf8();
  sockaddr_un name{};
  name.sun_family = AF_UNIX;
  ASSERT_LT(address.size(), static_cast<qsizetype>(sizeof name.sun_path));
  std::memcpy(name.sun_path, address.constData(), address.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(address.toStdString()));

  const auto start = Start(Settings(), {pictures_[0]});
  EXPECT_FALSE(HandOverToOpenWindow(*start, Address()));
  OpenFirstWindow(start->files);
  EXPECT_TRUE(HandOverToOpenWindow(*Start(Settings(), {pictures_[1]}), Address()));
  EXPECT_EQ(FirstList(), (QStringList{pictures_[0], pictures_[1]}));
}

// What is not one whole message of absolute UTF-8 paths is dropped unanswered, and the
// window goes on taking well-formed ones.
TEST_F(WindowHandoverTest, MalformedMessagesAreDropped) {
  OpenFirstWindow({pictures_[0]});
  const auto framed = [](const QByteArray& payload, quint32 length) {
    char size[4];
    qToBigEndian(length, size);
    return QByteArray("ZLH1") + QByteArray(size, 4) + payload;
  };
  const QByteArray path = pictures_[1].toUtf8();
  const struct {
    const char* what;
    QByteArray message;
  } messages[] = {
      {"another magic", QByteArray("ZLH2") + framed(path + '\0', path.size() + 1).mid(4)},
      {"a length past any limit", framed(path + '\0', 0xffffffffu)},
      {"no NUL after the last path", framed(path, path.size())},
      {"a relative path", framed(QByteArray("p1.png\0", 7), 7)},
      {"an empty path", framed(path + '\0' + '\0', path.size() + 2)},
      {"not UTF-8", framed(path + "\xff\xfe" + '\0', path.size() + 3)},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.what);
    QLocalSocket peer;
    peer.connectToServer(Address());
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write(m.message);
    EXPECT_TRUE(WaitUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(peer.readAll().isEmpty());
    EXPECT_EQ(FirstList(), QStringList{pictures_[0]});
  }
  EXPECT_TRUE(HandOverToOpenWindow(*Start(Settings(), {pictures_[1]}), Address()));
  EXPECT_EQ(FirstList(), (QStringList{pictures_[0], pictures_[1]}));
}

// The built program started twice: the second start hands its picture over and ends with
// status 0 while the first window goes on.
TEST_F(WindowHandoverTest, SecondProcessEndsWhileTheFirstWindowGoesOn) {
  fs::create_directories(dir_.File("home"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Runtime()));
  environment.insert("HOME", QString::fromStdString(dir_.File("home")));
  const QStringList settings = {"--settings", QString::fromStdString(Settings())};
  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(ZELU_GUI_PATH, settings + QStringList{pictures_[0]});
  ASSERT_TRUE(first.waitForStarted());
  EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(Address()); }, 60000));

  QProcess second;
  second.setProcessEnvironment(environment);
  second.setWorkingDirectory(QString::fromStdString(Pictures()));
  second.start(ZELU_GUI_PATH, settings + QStringList{"p1.png"});
  EXPECT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

}  // namespace
}  // namespace zelu::gui
