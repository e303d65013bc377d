// The question asked when a result would replace a file: seven answers, stop by default.
#include "gui/window/overwrite_prompt.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Drives the overwrite prompt in two ways. Some tests show a prompt themselves, send it a click, a
// key or a close, and read answer() afterwards. The others call the static Ask, which does not
// return until its modal prompt is gone, so the action on that prompt has to be set up before the
// call. No test creates a file at kPath; the prompt is only given the text of the path.
const QString kPath = QStringLiteral("/home/u/图片/out/p1.jpg");

TEST(OverwritePrompt, EachButtonGivesItsAnswerAndClosesThePrompt) {
  const struct {
    const char* button;
    const char* text;
    OverwriteAnswer answer;
  } cases[] = {{"BtnOverwrite", "覆盖", kOverwrite}, {"BtnOverwriteAll", "全部覆盖", kOverwriteAll},
               {"BtnSkip", "略过", kSkip},           {"BtnSkipAll", "全部略过", kSkipAll},
               {"BtnBackup", "备份", kSerial},       {"BtnBackupAll", "全部备份", kSerialAll},
               {"BtnCancel", "取消(&C)", kStopRun}};
  // Each case needs a prompt of its own, because the click closes it.
  for (const auto& c : cases) {
    OverwritePrompt prompt(kPath);
    prompt.show();
    auto& button = Child<QPushButton>(prompt, c.button);
    EXPECT_EQ(button.text(), QString::fromUtf8(c.text));
    EXPECT_TRUE(button.isEnabled()) << c.button;
    button.click();
    EXPECT_EQ(prompt.answer(), c.answer) << c.button;
    EXPECT_FALSE(prompt.isVisible()) << c.button;
  }
}

TEST(OverwritePrompt, EscapeAndClosingStopTheRun) {
  OverwritePrompt escaped(kPath);
  escaped.show();
  // The key event goes straight to the prompt and is handled before sendEvent returns, so the
  // checks need no active window and no waiting.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&escaped, &escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(escaped.answer(), kStopRun);

  OverwritePrompt closed(kPath);
  closed.show();
  closed.close();
  EXPECT_EQ(closed.answer(), kStopRun);
}

TEST(OverwritePrompt, AskReturnsTheAnswerOfTheModalPrompt) {
  // Must come before Ask: once Ask is running, this function cannot act until the prompt has
  // closed.
  test::ClickOnNextModal("BtnSkipAll");
  EXPECT_EQ(OverwritePrompt::Ask(kPath, nullptr), kSkipAll);
  test::OnNextModal([](QWidget& prompt) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&prompt, &escape);
  });
  EXPECT_EQ(OverwritePrompt::Ask(kPath, nullptr), kStopRun);
}

// The first question is often about the original picture: Enter, on the button that has
// the focus or on the prompt, gives "备份", which keeps it.
TEST(OverwritePrompt, EnterBacksUpAndTheFocusStartsThere) {
  for (const bool on_focus : {true, false}) {
    test::OnNextModal([on_focus](QWidget& prompt) {
      QWidget* focus = prompt.focusWidget();
      EXPECT_EQ(focus ? focus->objectName() : QString(), "BtnBackup");
      // With on_focus false the key goes to the prompt itself, which checks the answer of Enter
      // apart from the focused button.
      QTest::keyClick(on_focus && focus ? focus : &prompt, Qt::Key_Return);
      // If Enter left the prompt open, Ask would never return; rejecting it turns a hang into a
      // failed comparison with kSerial.
      if (prompt.isVisible()) static_cast<QDialog&>(prompt).reject();
    });
    EXPECT_EQ(OverwritePrompt::Ask(kPath, nullptr), kSerial) << on_focus;
  }
}

TEST(OverwritePrompt, TextsAndTheHiddenSourceLine) {
  OverwritePrompt prompt(kPath);
  prompt.show();
  EXPECT_TRUE(prompt.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(prompt.caption()->text(), " Zelu批量处理专家 ");
  EXPECT_EQ(Child<QLabel>(prompt, "lblFileName").text(), "覆盖文件：" + kPath);
  // isHidden() is true only for a widget hidden itself, not for one merely inside a window that is
  // not shown.
  EXPECT_TRUE(Child<QLabel>(prompt, "lblSrcFile").isHidden());
  EXPECT_EQ(Child<QLabel>(prompt, "lblNote").text(), "提示：选择“覆盖”将丢失原有图片，并不可恢复");
  test::ExpectNoClippedCaption(prompt);
}

TEST(OverwritePrompt, ALongPathIsElidedInTheMiddleAndWholeInTheTooltip) {
  // The folder name with its slash is 8 characters, so the path has 1 + 60 × 8 + 6 = 487, far more
  // than the label can show.
  const QString path = "/" + QString("很长的文件夹名/").repeated(60) + "p1.jpg";
  OverwritePrompt prompt(path);
  prompt.show();
  const auto& label = Child<QLabel>(prompt, "lblFileName");
  // A copy of the text, kept to compare with what the same label shows after the prompt is
  // widened.
  const QString shown = label.text();
  EXPECT_TRUE(shown.startsWith("覆盖文件：")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("p1.jpg")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.width() - 3);
  EXPECT_EQ(label.toolTip(), path);

  // A wider prompt shows more of the path.
  prompt.resize(prompt.width() + 300, prompt.height());
  EXPECT_GT(label.text().size(), shown.size());
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width() - 3);
}

}  // namespace
}  // namespace zelu::gui
