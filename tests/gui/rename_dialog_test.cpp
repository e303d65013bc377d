// The rename dialog on files of a scratch folder: what it opens with, the names it shows
// after every change, the boxes' refused characters, the template inserts, the list
// buttons, the rename with its history, settings and failure, and undo shared with the
// runner.
#include "gui/rename/rename_dialog.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>

#include "dialog_testing.h"
#include "engine/core/line_list_file.h"
#include "engine/core/translate.h"
#include "gui/browse/file_pick.h"
#include "gui/rename/token_picker_dialog.h"
#include "recording_boxes.h"
#include "wait_until.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

using test::Child;
namespace fs = std::filesystem;

// Pictures and settings live in separate scratch folders, so PictureNames() sees nothing but
// pictures. The member order matters: folder_ is built from settings_dir_ and ini_ from folder_.
// boxes_ comes last, so it is in place before a test body opens a dialog and is withdrawn before
// the folders go.
class RenameDialogTest : public ::testing::Test {
 protected:
  RenameDialogTest() : folder_(settings_dir_.path().string()), ini_(folder_.SettingsFile()) {}
  ~RenameDialogTest() override {
    // The pickers are set globally and the tests' lambdas hold references to their locals; left in
    // place they would reach into a finished test.
    SetTokenPicker({});
    SetPicturesPick(nullptr);
  }

  // The file's content is its original name, so a test can tell after a rename which file ended up
  // under which name.
  QString Make(const std::string& name) {
    zelu::test::WriteBytes(pictures_.File(name), name);
    return QString::fromStdString(pictures_.File(name));
  }
  QStringList MakeAll(std::initializer_list<const char*> names) {
    QStringList paths;
    for (const char* name : names) paths << Make(name);
    return paths;
  }
  // A set makes the comparison independent of the order in which the directory is listed, and
  // comparing the whole folder also catches leftovers.
  std::set<std::string> PictureNames() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(pictures_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Loads the list from disk each time, so it reports what the dialog saved and not what it holds
  // in memory.
  std::vector<std::string> History() const {
    LineListFile history(folder_.TemplateHistoryFile());
    history.Load();
    return history.lines();
  }
  // The runner on the same settings folder.
  int Runner(const std::string& arguments) const {
    // Runs the command-line program as a process of its own and waits for it. Sharing the settings
    // folder is what lets it and the dialog undo each other's renames; its output is dropped and
    // only the exit status counts.
    return zelu::test::RunShell(std::string(ZELU_CLI_PATH) + " rename --settings " +
                                settings_dir_.path().string() + " " + arguments + " >/dev/null")
        .status;
  }

  zelu::test::ScratchFolder pictures_;
  zelu::test::ScratchFolder settings_dir_;
  SettingsFolder folder_;
  IniFile ini_;
  test::RecordingBoxes boxes_;
};

// Reads one column from top to bottom in list order: 0 is the full path, 1 the extension and 3 the
// new name.
QStringList Column(const QWidget& dialog, int column) {
  const auto& files = Child<QTreeWidget>(dialog, "lvFiles");
  QStringList texts;
  for (int row = 0; row < files.topLevelItemCount(); ++row)
    texts << files.topLevelItem(row)->text(column);
  return texts;
}

QStringList NewNames(const QWidget& dialog) { return Column(dialog, 3); }

// The names once those planned after change are shown; the names are planned off the
// window's thread.
QStringList NewNamesAfter(RenameDialog& dialog, const std::function<void()>& change) {
  // Connected before the change is made, so a signal sent during the change is not missed. It is
  // disconnected again because the lambda refers to this local flag, which is gone once the
  // function returns.
  bool shown = false;
  const QMetaObject::Connection connection =
      QObject::connect(&dialog, &RenameDialog::NamesShown, [&shown] { shown = true; });
  change();
  // A failed wait is reported but does not end the test; the names then returned are whatever the
  // list shows.
  EXPECT_TRUE(WaitUntil([&shown] { return shown; }));
  QObject::disconnect(connection);
  return NewNames(dialog);
}

// The names once the plan asked for last is shown.
QStringList NamesOncePlanned(RenameDialog& dialog) {
  // Changes nothing itself, so it may be called only while a plan is still pending; otherwise no
  // signal comes and the wait fails.
  return NewNamesAfter(dialog, [] {});
}

// Types text key by key, Chinese characters included, as an input method hands them over.
void Type(QWidget& box, const QString& text) {
  // The characters have no key code of their own, so the code is left unknown and the text travels
  // in the event, which is what a line edit inserts.
  for (const QChar character : text)
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Works on a dialog that was never shown, but a disabled button ignores click(), so a test has to
// make the selection a button needs first.
void Click(const QWidget& dialog, const char* button) {
  Child<QPushButton>(dialog, button).click();
}

// Selects the rows, the first of them current.
void SelectRows(const QWidget& dialog, std::initializer_list<int> rows) {
  // At least one row is required, since the first is dereferenced. The selection is cleared
  // beforehand so that rows picked for an earlier step do not stay in it.
  auto& files = Child<QTreeWidget>(dialog, "lvFiles");
  files.clearSelection();
  files.setCurrentItem(files.topLevelItem(*rows.begin()));
  for (int row : rows) files.topLevelItem(row)->setSelected(true);
}

TEST_F(RenameDialogTest, OpensOnTheStoredSchemeWithTheFilesAndTheirNames) {
  // The scheme has to be in the settings before the dialog is constructed, because it is read on
  // opening. Mode 2 numbers the files, ModeIdx1 is the first number and ModeIdx2 the count of
  // digits.
  ini_.WriteInteger("BatRename", "Mode", 2);
  ini_.WriteInteger("BatRename", "ModeIdx1", 7);
  ini_.WriteInteger("BatRename", "ModeIdx2", 3);
  const QStringList files = MakeAll({"IMG_0012.jpg", "b.PNG"});
  RenameDialog dialog(ini_, folder_, files);

  EXPECT_EQ(dialog.windowTitle(), "批量更名");
  // The first file's name comes back as a template, with the digits of IMG_0012 turned into the
  // number token.
  EXPECT_EQ(Child<QComboBox>(dialog, "cbTemplate").currentText(), "IMG_<序号>");
  EXPECT_EQ(Column(dialog, 0), files);
  EXPECT_EQ(Column(dialog, 1), (QStringList{"jpg", "png"}));
  EXPECT_EQ(Column(dialog, 2), (QStringList{"无", "无"}));
  // 流水号 from 7 with 3 digits, then the extension column's lower-case extension.
  EXPECT_EQ(NamesOncePlanned(dialog), (QStringList{"007.jpg", "008.png"}));
  EXPECT_EQ(Child<QLabel>(dialog, "lblFileCount").text(), "文件数：2个");
  // isVisibleTo() answers for a dialog that is not yet on screen, where isVisible() would be false
  // for every group.
  for (const auto& [group, shown] :
       {std::pair{"GroupSimple", true}, std::pair{"GroupCustom", false},
        std::pair{"GroupDuplicate", true}, std::pair{"GroupNumber", true},
        std::pair{"GroupDate", false}, std::pair{"GroupReplace", false}})
    EXPECT_EQ(Child<QGroupBox>(dialog, group).isVisibleTo(&dialog), shown) << group;
  // Shown first so that the layout has given the captions their real sizes before they are
  // measured.
  dialog.show();
  test::ExpectNoClippedCaption(dialog);
}

TEST_F(RenameDialogTest, WithoutFilesTheTemplateIsTheLatestInTheHistory) {
  LineListFile history(folder_.TemplateHistoryFile());
  // The newest template stands first in the file, which makes "trip_#" the one in the edit box and
  // "*_<序号>" the second entry of the drop-down.
  history.lines() = {"trip_#", "*_<序号>"};
  ASSERT_TRUE(history.Save());
  // ProjMode 1 opens the dialog on the custom page instead of the simple one.
  ini_.WriteInteger("BatRename", "ProjMode", 1);
  RenameDialog dialog(ini_, folder_, {});
  const auto& box = Child<QComboBox>(dialog, "cbTemplate");
  EXPECT_EQ(box.currentText(), "trip_#");
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.itemText(1), "*_<序号>");
  EXPECT_TRUE(Child<QGroupBox>(dialog, "GroupCustom").isVisibleTo(&dialog));
  EXPECT_FALSE(Child<QGroupBox>(dialog, "GroupSimple").isVisibleTo(&dialog));
  EXPECT_EQ(Child<QLabel>(dialog, "lblFileCount").text(), "文件数：0个");
}

TEST_F(RenameDialogTest, EveryChangeButTheSeparatorNamesTheFilesAgain) {
  const QStringList files = MakeAll({"a.jpg", "b.jpg"});
  // Modified at 2024-03-05 12:00:00 local time, an even second as a DOS file date keeps it.
  std::tm noon{};
  // tm counts years from 1900 and months from 0, so 2 is March. An isdst of -1 leaves it to
  // mktime() to work out whether summer time applies, which keeps noon at noon in every time zone.
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const utimbuf times{std::mktime(&noon), std::mktime(&noon)};
  // Stamped before the dialog is built, so that it cannot pick up the files' creation moment
  // instead.
  for (const QString& file : files) ASSERT_EQ(::utime(file.toLocal8Bit().constData(), &times), 0);
  RenameDialog dialog(ini_, folder_, files);
  const auto text = [](const char* box, const char* value) {
    // The box name and value are captured by copy, because the change runs long after this helper
    // has returned.
    return [=](QWidget& d) { Child<QLineEdit>(d, box).setText(QString::fromUtf8(value)); };
  };
  const auto choose = [](const char* box, int index) {
    return [=](QWidget& d) { Child<QComboBox>(d, box).setCurrentIndex(index); };
  };
  const auto number = [](const char* box, int value) {
    return [=](QWidget& d) { Child<QSpinBox>(d, box).setValue(value); };
  };
  const auto templ = [](const char* value) {
    return [=](QWidget& d) { Child<QComboBox>(d, "cbTemplate").setEditText(value); };
  };
  // Lets the plan made on opening finish; otherwise its signal could be taken for the answer to
  // the first step.
  NamesOncePlanned(dialog);
  // The steps build on one another, so each expected list includes all earlier changes and the
  // order cannot be altered freely. Some steps expect the names to stay the same, as choosing
  // replacement with nothing to search for does; there the test still demands that a new plan is
  // shown.
  const struct {
    std::function<void(QWidget&)> change;
    QStringList names;
  } steps[] = {
      {text("EditAddText1", "x_"), {"x_a.jpg", "x_b.jpg"}},
      {text("EditAddText2", "_y"), {"x_a_y.jpg", "x_b_y.jpg"}},
      {choose("cbMode", 3), {"x_a_y.jpg", "x_b_y.jpg"}},
      {text("EditReplace1", "a"), {"x__y.jpg", "x_b_y.jpg"}},
      {text("EditReplace2", "z"), {"x_z_y.jpg", "x_b_y.jpg"}},
      {choose("cbMode", 2), {"x_0001_y.jpg", "x_0002_y.jpg"}},
      {number("SpinModeIdx1", 9), {"x_0009_y.jpg", "x_0010_y.jpg"}},
      {number("SpinModeIdx2", 2), {"x_09_y.jpg", "x_10_y.jpg"}},
      // Date only, from the system's clock first, so that only the source's change gives
      // the file date; equal names are marked apart.
      {choose("cbDateF", 1), {"x_09_y.jpg", "x_10_y.jpg"}},
      {choose("cbDateType", 2), {"x_09_y.jpg", "x_10_y.jpg"}},
      {[](QWidget& d) {
         // Only now does the date mode come into force, together with the switch from source 2 to
         // source 1. Both files carry the same date, so the second name gets "_0001" to keep the
         // two apart.
         Child<QComboBox>(d, "cbMode").setCurrentIndex(1);
         Child<QComboBox>(d, "cbDateType").setCurrentIndex(1);
       },
       {"x_2024-03-05_y.jpg", "x_2024-03-05_y_0001.jpg"}},
      {choose("cbDateF", 0), {"x_2024-03-05-120000_y.jpg", "x_2024-03-05-120000_y_0001.jpg"}},
      {[](QWidget& d) {
         // A template without any token gives both files the same name, which brings the duplicate
         // marking into play on the custom page too.
         Child<QRadioButton>(d, "rbCustom").click();
         Child<QComboBox>(d, "cbTemplate").setEditText("p");
       },
       {"p.jpg", "p_0001.jpg"}},
      // The separator alone waits for the next change.
      {[](QWidget& d) {
         // The digit count triggers the plan, and that plan picks up the new separator as well:
         // "p_0001" becomes "p-01".
         Child<QLineEdit>(d, "EditReDiv").setText("-");
         Child<QSpinBox>(d, "SpinReDivLen").setValue(2);
       },
       {"p.jpg", "p-01.jpg"}},
      {templ("#-*"), {"0001-a.jpg", "0002-b.jpg"}},
      {number("SpinNumBegin", 5), {"0005-a.jpg", "0006-b.jpg"}},
      {number("SpinNumLength", 2), {"05-a.jpg", "06-b.jpg"}},
      {[](QWidget& d) { Child<QRadioButton>(d, "rbSimple").click(); },
       {"x_2024-03-05-120000_y.jpg", "x_2024-03-05-120000_y-01.jpg"}},
  };
  // The index is printed on a failure, since a step has no name of its own.
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(NewNamesAfter(dialog, [&] { steps[i].change(dialog); }), steps[i].names) << i;
  // Its own change plans nothing.
  bool shown = false;
  QObject::connect(&dialog, &RenameDialog::NamesShown, [&shown] { shown = true; });
  Child<QLineEdit>(dialog, "EditReDiv").setText("+");
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

// Custom templates through the widgets: the name kept, numbers wider than their digits,
// and names taken on disk by files outside the list numbered on past them.
TEST_F(RenameDialogTest, CustomTemplatesNameTheFilesAsARunWill) {
  // In the first case the custom template keeps the extension's capitals. In the second, numbers
  // from 998 with two digits grow to 1000 rather than being cut. In the last two, "a.jpg" and then
  // also "a_0001.jpg" are taken by other files, so the new name moves on to "a_0001" and "a_0002".
  const struct {
    std::vector<const char*> files;
    std::vector<const char*> outside;  // on disk, not in the list
    const char* templ;
    int begin;
    int digits;
    QStringList names;
  } cases[] = {
      {{"IMG_5.JPG"}, {}, "*_#", 1, 3, {"IMG_5_001.JPG"}},
      {{"p.jpg", "q.jpg", "r.jpg"}, {}, "#", 998, 2, {"998.jpg", "999.jpg", "1000.jpg"}},
      {{"x.jpg"}, {"a.jpg"}, "a", 1, 4, {"a_0001.jpg"}},
      {{"x.jpg"}, {"a.jpg", "a_0001.jpg"}, "a", 1, 4, {"a_0002.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    // Each case has its own folder, so files renamed in one case cannot occupy names in the next.
    zelu::test::ScratchFolder folder;
    QStringList files;
    for (const char* name : c.files) {
      zelu::test::WriteBytes(folder.File(name), name);
      files << QString::fromStdString(folder.File(name));
    }
    for (const char* name : c.outside) zelu::test::WriteBytes(folder.File(name), name);
    RenameDialog dialog(ini_, folder_, files);
    EXPECT_EQ(NewNamesAfter(dialog,
                            [&] {
                              Child<QRadioButton>(dialog, "rbCustom").click();
                              // Start, digits and template are set in every case, because all the
                              // dialogs share one settings file and a previous run may have stored
                              // other values there.
                              Child<QSpinBox>(dialog, "SpinNumBegin").setValue(c.begin);
                              Child<QSpinBox>(dialog, "SpinNumLength").setValue(c.digits);
                              Child<QComboBox>(dialog, "cbTemplate").setEditText(c.templ);
                            }),
              c.names);
    // The run must arrive at the very names the list announced; each of them is then looked up on
    // disk.
    Click(dialog, "BtnStart");
    for (const QString& name : c.names) EXPECT_TRUE(fs::exists(folder.File(name.toStdString())));
  }
}

TEST_F(RenameDialogTest, TheTextBoxesRefuseTheForbiddenCharactersAsTyped) {
  RenameDialog dialog(ini_, folder_, {});
  dialog.show();
  // The refused characters vanish one by one while the rest of the input stays, including the
  // space and the Chinese characters.
  const struct {
    const char* box;
    QString typed;
    QString kept;
  } cases[] = {
      {"EditAddText1", "a\"b/c:d;e<f>g\\h|i 中文", "abcdefghi 中文"},
      {"EditAddText2", "海|边", "海边"},
      {"EditReplace1", "x:y", "xy"},
      {"EditReplace2", "<z>", "z"},
      // 30 characters at most; the separator holds 2.
      {"EditAddText1", QString(35, 'n'), QString(30, 'n')},
      {"EditReDiv", "-:=+", "-="},
  };
  // In the separator box a refused character uses up no room: "-" is taken, ":" is dropped, "="
  // fills the second place and "+" no longer fits.
  for (const auto& c : cases) {
    auto& box = Child<QLineEdit>(dialog, c.box);
    // One of the boxes is used twice, so whatever an earlier case left must go before the length
    // limit is tested.
    box.clear();
    Type(box, c.typed);
    EXPECT_EQ(box.text(), c.kept) << c.box;
  }
  // The number boxes take digits only.
  auto& start = Child<QSpinBox>(dialog, "SpinModeIdx1");
  // Typing then replaces the stored number instead of adding to it; of "1a-2" only the digits 1
  // and 2 get in.
  start.selectAll();
  QTest::keyClicks(&start, "1a-2");
  EXPECT_EQ(start.value(), 12);
}

TEST_F(RenameDialogTest, InsertsReplaceTheRememberedSelectionOrGoAtTheRememberedCaret) {
  QString next_token;
  // The picker reads next_token by reference, so each case can set its answer just before the
  // click without installing a new picker.
  SetTokenPicker([&next_token](QWidget*) { return next_token; });
  ini_.WriteInteger("BatRename", "ProjMode", 1);
  RenameDialog dialog(ini_, folder_, {Make("IMG_0012.jpg")});
  dialog.show();
  QLineEdit& edit = *Child<QComboBox>(dialog, "cbTemplate").lineEdit();
  edit.clear();
  QTest::keyClicks(&edit, "ab");
  // Leaves the caret at position 1, between "a" and "b", which is where the first insert has to
  // land.
  QTest::keyClick(&edit, Qt::Key_Left);
  const struct {
    const char* button;
    const char* token;
    QString text;
    int caret;
    QString name;
  } cases[] = {
      // At the caret after "a": 1 + the token's 6 characters.
      {"BtnInsName", "", "a<原文件名>b", 7, "aIMG_0012b.jpg"},
      // The selected "b" replaced: 7 + 4.
      {"BtnInsNum", "", "a<原文件名><序号>", 11, "aIMG_00120001.jpg"},
      {"BtnInsMore", "<EXIF:焦距>", "a<原文件名><序号><EXIF:焦距>", 20, "aIMG_00120001.jpg"},
      // A cancelled picker leaves the template alone.
      {"BtnInsMore", "", "a<原文件名><序号><EXIF:焦距>", 20, "aIMG_00120001.jpg"},
  };
  // The cases continue one another: text and caret are carried from one insert to the next. The
  // last insert adds the 9 characters of the EXIF token, 11 + 9 = 20, but nothing to the name,
  // because the file holds only its own name as text and has no EXIF data.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Selects from the caret at 7 to the end, which is just the "b", so that the second insert has
    // something to replace.
    if (i == 1) QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    next_token = QString::fromUtf8(cases[i].token);
    // Worked out before the click, while the box still holds the old text. The cancelled picker
    // changes nothing, so no new plan would arrive and waiting for one would fail.
    const bool changes = QString(cases[i].text) != edit.text();
    Click(dialog, cases[i].button);
    EXPECT_EQ(edit.text(), cases[i].text) << i;
    EXPECT_EQ(edit.cursorPosition(), cases[i].caret) << i;
    if (changes) EXPECT_EQ(NamesOncePlanned(dialog), QStringList{cases[i].name}) << i;
  }
}

TEST_F(RenameDialogTest, TheListButtonsMoveTheSelectionWithTheEntry) {
  ini_.WriteInteger("BatRename", "Mode", 2);
  const QStringList files = MakeAll({"a.jpg", "b.jpg", "c.jpg"});
  const QString& a = files[0];
  const QString& b = files[1];
  const QString& c = files[2];
  RenameDialog dialog(ini_, folder_, files);
  auto& list = Child<QTreeWidget>(dialog, "lvFiles");
  const auto current = [&list] { return list.indexOfTopLevelItem(list.currentItem()); };
  // Nothing is selected on opening, so there is nothing to delete yet.
  EXPECT_FALSE(Child<QPushButton>(dialog, "BtnDelete").isEnabled());

  // The moves add up, starting from a, b, c. The first entry cannot go up nor the last one down,
  // and both stay selected where they are; in the other moves the current row follows its entry.
  const struct {
    int row;
    const char* button;
    QStringList order;
    int current;
  } moves[] = {
      {0, "BtnUp", {a, b, c}, 0},
      {0, "BtnDown", {b, a, c}, 1},
      {2, "BtnDown", {b, a, c}, 2},
      {2, "BtnUp", {b, c, a}, 1},
  };
  for (const auto& m : moves) {
    SelectRows(dialog, {m.row});
    Click(dialog, m.button);
    EXPECT_EQ(Column(dialog, 0), m.order) << m.button << " " << m.row;
    EXPECT_EQ(current(), m.current) << m.button << " " << m.row;
  }
  // The numbers follow the list order.
  EXPECT_EQ(NamesOncePlanned(dialog), (QStringList{"0001.jpg", "0002.jpg", "0003.jpg"}));

  // With the order b, c, a, removing rows 0 and 2 in one click leaves c. Taking out the first row
  // must not shift the meaning of the second index.
  SelectRows(dialog, {0, 2});
  EXPECT_TRUE(Child<QPushButton>(dialog, "BtnDelete").isEnabled());
  Click(dialog, "BtnDelete");
  EXPECT_EQ(Column(dialog, 0), QStringList{c});

  // A file listed already is not added again.
  const QString d = Make("d.jpg");
  // The answer mixes a listed file with a new one, so the duplicate is dropped without losing the
  // rest of the pick.
  SetPicturesPick([&](QWidget*) { return QStringList{c, d}; });
  Click(dialog, "BtnAdd");
  EXPECT_EQ(Column(dialog, 0), (QStringList{c, d}));
  EXPECT_EQ(Child<QLabel>(dialog, "lblFileCount").text(), "文件数：2个");
  // An empty optional stands for a cancelled pick and must leave the list as it was.
  SetPicturesPick([](QWidget*) { return std::nullopt; });
  Click(dialog, "BtnAdd");
  EXPECT_EQ(Column(dialog, 0), (QStringList{c, d}));

  Click(dialog, "BtnDeleteAll");
  EXPECT_TRUE(Column(dialog, 0).isEmpty());
  EXPECT_EQ(Child<QLabel>(dialog, "lblFileCount").text(), "文件数：0个");
}

TEST_F(RenameDialogTest, StartRenamesInListOrderAndKeepsTheTemplateAndSettings) {
  LineListFile history(folder_.TemplateHistoryFile());
  history.lines() = {"old"};
  ASSERT_TRUE(history.Save());
  // Listed out of alphabetical order on purpose: only the list order can make b.jpg number 1,
  // which its content proves further down.
  RenameDialog dialog(ini_, folder_, MakeAll({"b.jpg", "a.jpg"}));
  Child<QRadioButton>(dialog, "rbCustom").click();
  Child<QComboBox>(dialog, "cbTemplate").setEditText("trip_#");
  Click(dialog, "BtnStart");

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.FilesChanged());
  EXPECT_EQ(PictureNames(), (std::set<std::string>{"trip_0001.jpg", "trip_0002.jpg"}));
  EXPECT_EQ(zelu::test::ReadBytes(pictures_.File("trip_0001.jpg")), "b.jpg");
  // The template just used goes to the front and the older one moves back, the order the next
  // dialog offers them in.
  EXPECT_EQ(History(), (std::vector<std::string>{"trip_#", "old"}));
  // A second IniFile reads the settings from disk, so the check cannot be met by values that only
  // ini_ holds in memory.
  IniFile saved(folder_.SettingsFile());
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.ReadInteger("BatRename", "ProjMode", 0), 1);
  EXPECT_TRUE(boxes_.title_boxes.empty());
}

TEST_F(RenameDialogTest, EnterInATextBoxPressesNoButton) {
  int picks = 0;
  // Counts the calls and adds no file, so a press of the add button would show up in the counter
  // alone.
  SetPicturesPick([&picks](QWidget*) {
    ++picks;
    return QStringList();
  });
  RenameDialog dialog(ini_, folder_, MakeAll({"a.jpg", "b.jpg"}));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The custom page shows the insert buttons; the template must stay as it is.
  Child<QRadioButton>(dialog, "rbCustom").click();
  auto& template_box = Child<QComboBox>(dialog, "cbTemplate");
  template_box.setEditText("trip_#");
  for (const char* box : {"EditAddText1", "EditReplace1"}) {
    auto& edit = Child<QLineEdit>(dialog, box);
    edit.setFocus();
    // Return and the keypad's Enter are separate key codes, and QDialog reacts to both by clicking
    // its default button, so both have to be tried.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
  }
  // Each check covers a different button: start would close the dialog and rename the files, an
  // insert button would change the template and the add button would raise the counter.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(template_box.currentText().toStdString(), "trip_#");
  EXPECT_FALSE(dialog.FilesChanged());
  EXPECT_EQ(PictureNames(), (std::set<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(picks, 0);
}

TEST_F(RenameDialogTest, AFailureIsShownAndStopsTheRenamesAndTheDialog) {
  // "*_*" doubles the name: 200 letters become 401, more than a file name may hold.
  const std::string long_stem(200, 'n');
  // The pointer from the temporary string stays valid until the end of this full expression, and
  // MakeAll() is done with it by then. The long name stands in the middle so that one rename
  // succeeds before the failure and one is still waiting after it.
  const QStringList files = MakeAll({"a.jpg", (long_stem + ".jpg").c_str(), "c.jpg"});
  RenameDialog dialog(ini_, folder_, files);
  Child<QRadioButton>(dialog, "rbCustom").click();
  Child<QComboBox>(dialog, "cbTemplate").setEditText("*_*");
  Click(dialog, "BtnStart");

  // The rename already made is kept, the failing file retains its name and c.jpg is not tried any
  // more.
  EXPECT_EQ(PictureNames(), (std::set<std::string>{"a_a.jpg", long_stem + ".jpg", "c.jpg"}));
  ASSERT_EQ(boxes_.title_boxes.size(), 1u);
  // The box names both the current path and the intended one, which is how the user learns which
  // file stopped the run.
  EXPECT_EQ(boxes_.title_boxes[0],
            "更名文件 " + files[1] + " 出现错误\r\n将要更名为：" +
                QString::fromStdString(pictures_.File(long_stem + "_" + long_stem + ".jpg")));
  // The dialog closes as accepted in spite of the failure and reports changed files, because a.jpg
  // does have a new name.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.FilesChanged());
}

TEST_F(RenameDialogTest, TheRunnerUndoesAWindowRename) {
  ini_.WriteInteger("BatRename", "Mode", 2);
  RenameDialog dialog(ini_, folder_, MakeAll({"a.jpg", "b.jpg"}));
  Click(dialog, "BtnStart");
  ASSERT_EQ(PictureNames(), (std::set<std::string>{"0001.jpg", "0002.jpg"}));
  // The runner finds the window's journal through the shared settings folder, so nothing but the
  // undo switch has to be passed.
  EXPECT_EQ(Runner("--undo"), 0);
  EXPECT_EQ(PictureNames(), (std::set<std::string>{"a.jpg", "b.jpg"}));
  // The journal went with the undo.
  RenameDialog after(ini_, folder_, {});
  Click(after, "BtnUndo");
  // Comparing the whole vector also proves that the first dialog's rename brought up no box.
  EXPECT_EQ(boxes_.title_boxes, std::vector<QString>{zelu::Tr("no rename to undo")});
}

TEST_F(RenameDialogTest, UndoRestoresARunnerRenameAndRefusesAFileReplacedSince) {
  Make("a.jpg");
  Make("b.jpg");
  // Without further options the runner numbers from 1 with four digits, the same names the window
  // gives.
  ASSERT_EQ(Runner("--mode number " + pictures_.File("a.jpg") + " " + pictures_.File("b.jpg")),
            0);
  ASSERT_EQ(PictureNames(), (std::set<std::string>{"0001.jpg", "0002.jpg"}));
  // 0002.jpg is another file now.
  fs::remove(pictures_.File("0002.jpg"));
  // The new file has the expected name but other content, "0002.jpg" instead of "b.jpg". Renaming
  // it back to b.jpg would give a stranger the old name.
  Make("0002.jpg");
  const QString renamed_a = QString::fromStdString(pictures_.File("0001.jpg"));
  const QString replaced = QString::fromStdString(pictures_.File("0002.jpg"));
  RenameDialog dialog(ini_, folder_, {renamed_a, replaced});
  Click(dialog, "BtnUndo");

  // A refused file does not hold up the others: a.jpg is restored while 0002.jpg remains, and no
  // b.jpg appears.
  EXPECT_EQ(PictureNames(), (std::set<std::string>{"a.jpg", "0002.jpg"}));
  ASSERT_EQ(boxes_.title_boxes.size(), 1u);
  // A partial undo is told in a single box, first the count of restored files and then one line
  // for the refused file.
  const QStringList lines = boxes_.title_boxes[0].split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "已改回原名：1 个文件");
  EXPECT_TRUE(lines[1].contains("0002.jpg")) << lines[1].toStdString();
  // The list follows the file back; the refused one stays as it is.
  EXPECT_EQ(Column(dialog, 0),
            (QStringList{QString::fromStdString(pictures_.File("a.jpg")), replaced}));
  // The undo renamed a file on disk, so it counts as a change just as a rename does.
  EXPECT_TRUE(dialog.FilesChanged());

}

}  // namespace
}  // namespace zelu::gui
