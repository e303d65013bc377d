// The add-text dialog: the command OK builds, the position picture, tokens put in at the
// remembered caret, the preview drawn as a run draws the same command, the colour panels,
// the effect amounts their boxes enable and section BatchWord written back.
#include "gui/operations/text/add_text_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>
#include <functional>

#include "dialog_testing.h"
#include "engine/imaging/text/font_catalogue.h"
#include "engine/operations/text/text_block.h"
#include "gui/operations/schemes/action_dialogs.h"
#include "gui/operations/text/font_list.h"
#include "gui/rename/token_picker_dialog.h"
#include "pixel_fixtures.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

using test::Child;

// Gives each test a 600 x 400 PNG in a scratch folder. Those sizes return as SrcW=600 in the
// commands and in the preview's scale, and the Chinese characters and space in the file name must
// survive the path conversions and the file name token.
class AddTextDialogTest : public ::testing::Test {
 protected:
  AddTextDialogTest() { zelu::test::WriteTestPng(sample_, 600, 400); }
  // The token picker is set outside the dialog and outlives it. A test's picker captures a local
  // variable by reference, so it is replaced by an empty one before the next test can call it.
  ~AddTextDialogTest() override { SetTokenPicker({}); }

  QString Sample() const { return QString::fromStdString(sample_); }

  // Must stay declared before sample_, whose initializer calls dir_.File; members are initialized
  // in declaration order.
  zelu::test::ScratchFolder dir_;
  std::string sample_ = dir_.File("海边 sample.png");
};

// sendEvent delivers the press directly and returns after the handler has run, so the caller can
// check the effect on the next line. No release follows.
void Press(QWidget& widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

// Puts the template's cursor at [start, end) and releases a key or the mouse over it, as
// the user leaves the box.
void SelectAndRelease(QPlainTextEdit& memo, int start, int end, bool by_mouse) {
  QTextCursor cursor(memo.document());
  cursor.setPosition(start);
  // KeepAnchor moves only the position and leaves the anchor at start, so a start greater than end
  // makes a backward selection.
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  memo.setTextCursor(cursor);
  if (by_mouse) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A text box receives its mouse events through its viewport, while key events go to the box
    // itself.
    QApplication::sendEvent(memo.viewport(), &release);
  } else {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&memo, &release);
  }
}

TEST_F(AddTextDialogTest, TheDefaultOkCommandIsTheStoredDefaultsOnTheSansSerifFace) {
  // Where the default face is not installed, fontconfig's sans-serif face stands in.
  const QStringList fonts = SystemFontEntries();
  // The expected face depends on the fonts of the machine, so it is looked up here instead of
  // being written into the command text.
  const QString face = fonts.contains("Microsoft Sans Serif")
                           ? QString("Microsoft Sans Serif")
                           : QString::fromStdString(MatchedFamily("sans-serif"));
  ASSERT_TRUE(fonts.contains(face)) << face.toStdString();
  IniFile ini;
  // The handler has to be registered before Run, which does not return until the modal dialog has
  // closed; the click on BtnOK inside the handler closes it.
  test::OnNextModal([](QWidget& dialog) {
    auto& self = static_cast<FramelessDialog&>(dialog);
    EXPECT_EQ(self.windowTitle(), "批量添加文字");
    EXPECT_EQ(self.caption()->text(), " 批量添加文字 ");
    EXPECT_EQ(Child<QLabel>(dialog, "lblPos").text(), "右下角");
    EXPECT_TRUE(Child<QToolButton>(dialog, "tBtnAlignCenter").isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "cbFontSize").currentText(), "24");
    test::ExpectNoClippedCaption(dialog);
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  const QString command = AddTextDialog::Run(ini, Sample(), nullptr);
  EXPECT_EQ(command, "t=4,\"Word=\",Pos=8/0/0,SrcW=600,\"Font=" + face +
                         "/24/clBlue\",\"FontStyle=1/1/0/0/0/0/0/0/0/0\"");
  // The same command is built a second time straight from default settings, without the dialog, so
  // the window must add or lose nothing.
  EXPECT_EQ(command.toStdString(),
            WriteTextCommand(TextCommandFrom(TextSettings{}, face.toStdString(), 600)));
  // The section stores the face as its index in the font list, not by name. The assertion above
  // rules out an index of -1, so the fallback of -1 for a missing key cannot match.
  EXPECT_EQ(ini.ReadInteger(kTextSection, "FontName", -1), fonts.indexOf(face));
}

TEST_F(AddTextDialogTest, AClickOnThePositionPictureChoosesTheCellUnderIt) {
  AddTextDialog dialog(TextSettings{}, Sample());
  const struct {
    QPoint at;
    int code;
    const char* label;
  } cases[] = {{{20, 40}, 7, "中下"},  {{0, 0}, 0, "左上角"},   {{47, 20}, 5, "右中"},
               {{16, 16}, 4, "居中"},  {{47, 47}, 8, "右下角"}, {{15, 32}, 6, "左下角"},
               {{33, 0}, 2, "右上角"}, {{31, 15}, 1, "中上"},   {{2, 31}, 3, "左中"}};
  for (const auto& c : cases) {
    Press(Child<QWidget>(dialog, "ImgPos"), c.at);
    EXPECT_EQ(dialog.Command().position, c.code) << c.label;
    EXPECT_EQ(Child<QLabel>(dialog, "lblPos").text(), QString::fromUtf8(c.label));
  }
}

TEST_F(AddTextDialogTest, ATokenReplacesTheRememberedSelectionOrGoesAtTheRememberedCaret) {
  QString next_token;
  // The picker returns whatever next_token holds when the button is clicked, so each case sets it
  // just before the click. An empty string acts as a cancelled picker.
  SetTokenPicker([&next_token](QWidget*) { return next_token; });
  AddTextDialog dialog(TextSettings{}, Sample());
  auto& memo = Child<QPlainTextEdit>(dialog, "MemoTemplate");
  auto& insert = Child<QPushButton>(dialog, "BtnInsertMeta");
  EXPECT_EQ(insert.text(), "插入内容");
  memo.setPlainText("ab\ncd");

  const struct {
    int start, end;
    bool by_mouse;
    const char* token;
    const char* text;
    // The cases build on each other: each starts from the text the one before it left. Positions
    // count characters, with the line break as one.
    int caret;
  } cases[] = {
      // The caret after the line break: 3 + the token's 6 characters.
      {3, 3, false, "<原文件名>", "ab\n<原文件名>cd", 9},
      // "cd" selected, by the mouse: 9 + 9.
      {9, 11, true, "<EXIF:焦距>", "ab\n<原文件名><EXIF:焦距>", 18},
      // A selection made from its end backwards counts from its start.
      {2, 0, false, "<图像:宽度>", "<图像:宽度>\n<原文件名><EXIF:焦距>", 7},
      // A cancelled picker leaves the text alone.
      {0, 0, true, "", "<图像:宽度>\n<原文件名><EXIF:焦距>", 0},
  };
  for (const auto& c : cases) {
    SelectAndRelease(memo, c.start, c.end, c.by_mouse);
    // Where the cursor is now does not matter, only where it was at the release.
    memo.moveCursor(QTextCursor::End);
    next_token = QString::fromUtf8(c.token);
    insert.click();
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8(c.text)) << c.token;
    if (!next_token.isEmpty()) EXPECT_EQ(memo.textCursor().position(), c.caret) << c.token;
  }
  EXPECT_EQ(dialog.Settings().template_text, "<图像:宽度>\n<原文件名><EXIF:焦距>");
}

TEST_F(AddTextDialogTest, ThePreviewIsTheEnginesDrawingOfTheOkCommandOnTheCleanPreview) {
  AddTextDialog dialog(TextSettings{}, Sample());
  const auto& preview = Child<PreviewImage>(dialog, "ImagePreview");
  // 600 x 400 into the 400 x 300 panel less 4 pixels each way: 396 wide, 400 * 0.66 high.
  ASSERT_EQ(preview.picture().width(), 396);
  ASSERT_EQ(preview.picture().height(), 264);
  // With no text the preview is the clean preview.
  const Bitmap clean = preview.picture().Clone();
  auto& memo = Child<QPlainTextEdit>(dialog, "MemoTemplate");
  memo.setPlainText("第<序号>张\n<原文件名>");
  // The tokens as the sample gives them: number 1 in two digits, the name without ".png".
  const std::string drawn = "第01张\n海边 sample";

  const struct {
    const char* what;
    std::function<void(QWidget&)> edit;
  } cases[] = {
      {"the text alone", [](QWidget&) {}},
      {"bold with a shadow at the top left",
       [](QWidget& d) {
         Child<QToolButton>(d, "tBtnBold").click();
         Child<QCheckBox>(d, "cbShadow").click();
         Child<QSpinBox>(d, "SpinShadowOfsX").setValue(-3);
         Press(Child<QWidget>(d, "ImgPos"), {2, 2});
         Child<QSpinBox>(d, "SpinOffsetX").setValue(30);
       }},
      {"larger, turned and see-through",
       [](QWidget& d) {
         Child<QComboBox>(d, "cbFontSize").setEditText("48");
         Child<QCheckBox>(d, "cbRotate").click();
         Child<QSpinBox>(d, "SpinRotateDegree").setValue(30);
         Child<QCheckBox>(d, "cbTransparency").click();
       }},
      {"vertical from the right, hollow, rough",
       [](QWidget& d) {
         Child<QToolButton>(d, "tBtnAlignVRight").click();
         Child<QCheckBox>(d, "cbCenterBlank").click();
         Child<QCheckBox>(d, "cbSmooth").click();
         Child<QToolButton>(d, "tBtnUnderLine").click();
       }},
  };
  // The edits pile up on one dialog, so the last case still has the bold, shadow, rotation and
  // transparency set by earlier ones. Reordering the cases changes what each one draws.
  for (const auto& c : cases) {
    c.edit(dialog);
    const TextCommand command = dialog.Command();
    // The command keeps the sample's width of 600 even though it is drawn on a preview 396 pixels
    // wide.
    EXPECT_EQ(command.source_width, 600) << c.what;
    // Each drawing starts from the clean copy, so text left over from an earlier preview would
    // show up as a difference.
    Bitmap expected = clean.Clone();
    ASSERT_TRUE(DrawTextBlock(expected, command, drawn)) << c.what;
    EXPECT_TRUE(zelu::testing::SamePixels(preview.picture(), expected)) << c.what;
    // Without this check a preview and an engine that both drew nothing would pass.
    EXPECT_FALSE(zelu::testing::SamePixels(preview.picture(), clean)) << c.what;
  }
  memo.clear();
  EXPECT_TRUE(zelu::testing::SamePixels(preview.picture(), clean));
}

TEST_F(AddTextDialogTest, TheSizeBoxTakesDigitsAndMinusAndRedrawsOnWholeNumbersOnly) {
  AddTextDialog dialog(TextSettings{}, Sample());
  dialog.show();
  Child<QPlainTextEdit>(dialog, "MemoTemplate").setPlainText("Zelu");
  const Bitmap& shown = Child<PreviewImage>(dialog, "ImagePreview").picture();
  QLineEdit& size = *Child<QComboBox>(dialog, "cbFontSize").lineEdit();
  size.clear();
  const struct {
    QString key;
    const char* text;
    int points;  // of the command OK would build now
  } keys[] = {{"9", "9", 9}, {"0", "90", 90}, {"x", "90", 90}, {"-", "90-", 24}};
  // The minus is accepted as a character, but "90-" does not parse, so the command falls back to
  // 24 points while the preview keeps its last valid drawing. The letter x is refused and leaves
  // the text alone.
  Bitmap at_90;
  for (const auto& k : keys) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, k.key);
    QApplication::sendEvent(&size, &press);
    EXPECT_EQ(size.text(), k.text);
    EXPECT_EQ(dialog.Command().point_size, k.points) << k.text;
    // Runs after "0" and again after the refused "x", so the copy holds the picture from just
    // before the minus is typed.
    if (k.points == 90) at_90 = shown.Clone();
  }
  // "90-" is not a number: the preview still shows 90 points.
  EXPECT_TRUE(zelu::testing::SamePixels(shown, at_90));
}

TEST_F(AddTextDialogTest, AnUnreadableSampleGivesAWhitePictureOfTheScreensSize) {
  AddTextDialog dialog(TextSettings{}, QString::fromStdString(dir_.File("missing.jpg")));
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // With no picture to measure, the screen's width takes the place of the sample's width in the
  // command.
  EXPECT_EQ(dialog.Command().source_width, screen.width());
  const Bitmap& shown = Child<PreviewImage>(dialog, "ImagePreview").picture();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.width(), 396);
  EXPECT_LE(shown.height(), 296);
  // Three bytes per pixel, so this is the pixel in the middle of the picture. Bytes end at 255, so
  // the sum reaches 765 only if all three are 255, which is white.
  const std::uint8_t* middle = shown.row(shown.height() / 2) + shown.width() / 2 * 3;
  EXPECT_EQ(middle[0] + middle[1] + middle[2], 3 * 255);
}

TEST_F(AddTextDialogTest, TheColourPanelsPickFromTheirOwnColour) {
  test::RecordingBoxes boxes;
  AddTextDialog dialog(TextSettings{}, Sample());
  Child<QPlainTextEdit>(dialog, "MemoTemplate").setPlainText("Zelu");
  auto& shown = Child<PreviewImage>(dialog, "ImagePreview");
  const Bitmap blue_text = shown.picture().Clone();
  boxes.picked_colour = QColor(255, 0, 0);
  Child<QToolButton>(dialog, "PanelFontColor").click();
  // clBlue is 00FF0000 and red 000000FF in the 00BBGGRR colour value.
  EXPECT_EQ(dialog.Command().font_colour, 0x0000FFu);
  EXPECT_FALSE(zelu::testing::SamePixels(shown.picture(), blue_text));
  // An empty picked_colour plays a cancelled colour box: the question is still recorded, but the
  // red chosen before must stay.
  boxes.picked_colour.reset();
  Child<QToolButton>(dialog, "PanelFontColor").click();
  EXPECT_EQ(dialog.Command().font_colour, 0x0000FFu);
  Child<QCheckBox>(dialog, "cbShadow").click();
  boxes.picked_colour = QColor(0x12, 0x34, 0x56);
  Child<QToolButton>(dialog, "PanelShadowColor").click();
  // Red 0x12 ends up in the lowest byte and blue 0x56 in the third, so the value reads 563412.
  EXPECT_EQ(dialog.Command().shadow_colour, 0x563412u);
  // Each entry is the colour the box opened with: the default blue, then the red picked first,
  // then the shadow's own black instead of the font's red.
  EXPECT_EQ(boxes.questions,
            (std::vector<QString>{"colour #0000ff", "colour #ff0000", "colour #000000"}));
}

TEST_F(AddTextDialogTest, EachEffectBoxEnablesItsAmounts) {
  AddTextDialog dialog(TextSettings{}, Sample());
  const struct {
    const char* box;
    std::vector<const char*> amounts;
  } cases[] = {{"cbTransparency", {"SpinCalTransparency"}},
               {"cbRotate", {"SpinRotateDegree"}},
               {"cbShadow", {"SpinShadowOfsX", "SpinShadowOfsY", "PanelShadowColor"}}};
  for (const auto& c : cases) {
    // Ticks first and then clears, so both directions are seen whatever state the box starts in.
    for (const bool ticked : {true, false}) {
      Child<QCheckBox>(dialog, c.box).setChecked(ticked);
      for (const char* amount : c.amounts)
        EXPECT_EQ(Child<QWidget>(dialog, amount).isEnabled(), ticked) << amount;
    }
  }
  const struct {
    const char* name;
    int minimum, maximum;
  } ranges[] = {{"SpinOffsetX", -200, 500},      {"SpinOffsetY", -200, 500},
                {"SpinCalTransparency", 0, 100}, {"SpinRotateDegree", -360, 360},
                {"SpinShadowOfsX", -50, 50},     {"SpinShadowOfsY", -50, 50}};
  for (const auto& r : ranges) {
    EXPECT_EQ(Child<QSpinBox>(dialog, r.name).minimum(), r.minimum) << r.name;
    EXPECT_EQ(Child<QSpinBox>(dialog, r.name).maximum(), r.maximum) << r.name;
  }
}

// Every key away from its default; colours and numbers in the form the section writes.
IniFile StoredSection() {
  IniFile ini;
  EXPECT_TRUE(ini.Parse(
      "[BatchWord]\nTemplate=<原文件名>>`^第<序号>张\nTextPosition=3\nOffsetX=-12\n"
      "OffsetY=40\nFontName=1\nFontStyle=3\nFontSize=36\nTextAlign=4\nFontColor=$00123456\n"
      "Smooth=0\nTransparency=1\nCalTransparency=70\nRotate=1\nRotateDegree=-30\n"
      "Underline=1\nStrikeOut=1\nCenterBlank=1\nShadow=1\nShadowOffSetX=-3\n"
      "ShadowOffSetY=4\nShadowColor=clGray\n"));
  return ini;
}

TEST_F(AddTextDialogTest, OkWithoutAChangeWritesTheSameSectionAndCancelWritesNothing) {
  IniFile ini = StoredSection();
  const std::string before = ini.ToText();
  test::OnNextModal([](QWidget& dialog) {
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "MemoTemplate").toPlainText(),
              "<原文件名>\n第<序号>张");
    EXPECT_EQ(Child<QLabel>(dialog, "lblPos").text(), "左中");
    EXPECT_TRUE(Child<QToolButton>(dialog, "tBtnAlignVRight").isChecked());
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  const QString command = AddTextDialog::Run(ini, Sample(), nullptr);
  // Only the start and end of the command are compared, because the face between them is entry 1
  // of the machine's own font list.
  EXPECT_TRUE(command.startsWith("t=4,\"Word=<原文件名>>`^第<序号>张\",Pos=3/-12/40,SrcW=600,"))
      << command.toStdString();
  // The shadow part joins its values with dashes: 1--3-4-clGray is on, -3, 4 and clGray, the
  // second dash being the minus sign. The 70 and -30 before it are the transparency and rotation
  // amounts.
  EXPECT_TRUE(command.endsWith("/36/$00123456\",\"FontStyle=0/4/1/1/1/1/70/-30/1/1--3-4-clGray\""))
      << command.toStdString();
  EXPECT_EQ(ini.ToText(), before);

  // Text, shadow and position are all changed before Cancel, so a dialog that wrote to the section
  // as the user edits would be caught. An empty command tells the caller of the cancellation.
  test::OnNextModal([](QWidget& dialog) {
    Child<QPlainTextEdit>(dialog, "MemoTemplate").setPlainText("changed");
    Child<QCheckBox>(dialog, "cbShadow").click();
    Press(Child<QWidget>(dialog, "ImgPos"), {20, 40});
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_TRUE(AddTextDialog::Run(ini, Sample(), nullptr).isEmpty());
  EXPECT_EQ(ini.ToText(), before);
}

TEST_F(AddTextDialogTest, TheCombinationGetsTheBareCommand) {
  IniFile ini;
  WindowActionDialogs dialogs(ini, Sample());
  // 4 is the same number that opens the command as t=4, and Open takes it to choose the add-text
  // window.
  EXPECT_TRUE(dialogs.Has(4));
  test::OnNextModal([](QWidget& dialog) {
    Child<QPlainTextEdit>(dialog, "MemoTemplate").setPlainText("a");
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  const QString command = dialogs.Open(4, nullptr);
  EXPECT_TRUE(command.startsWith("t=4,\"Word=a\",Pos=8/0/0,SrcW=600,")) << command.toStdString();
  EXPECT_FALSE(command.contains("$#,"));
}

TEST(FontEntries, FacesStartingWithAnAtSignAreLeftOut) {
  // Only a leading @ counts, so "A@B" stays, and the remaining faces keep their order. The stored
  // FontName is an index into the filtered system list, so a change to this filter would make
  // saved indexes point to other faces.
  EXPECT_EQ(FontEntries({"@SimSun", "SimSun", "Arial", "@Foo", "A@B"}),
            QStringList({"SimSun", "Arial", "A@B"}));
  for (const QString& entry : SystemFontEntries()) EXPECT_FALSE(entry.startsWith('@'));
}

}  // namespace
}  // namespace zelu::gui
