// The window's language: English from its built-in translation outside a zh locale, the
// window's own Chinese (with Qt's Chinese for its stock dialogs) under one.
#include "gui/app/window_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "dialog_testing.h"
#include "gui/controls/message_boxes.h"
#include "gui/window/advanced_dialog.h"

namespace zelu::gui {
namespace {

using test::Child;

// Installs a translator for the test's span.
class Installed {
 public:
  explicit Installed(std::unique_ptr<QTranslator> translator) : translator_(std::move(translator)) {
    if (translator_) QCoreApplication::installTranslator(translator_.get());
  }
  ~Installed() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
  }
  bool loaded() const { return translator_ != nullptr; }

 private:
  std::unique_ptr<QTranslator> translator_;
};

TEST(WindowLanguage, EnglishOutsideAChineseLocale) {
  for (const char* locale : {"en_US.UTF-8", "C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    const Installed english(WindowTranslator(QString::fromLatin1(locale)));
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(ApplicationTitle(), "Zelu Batch");
    AdvancedDialog dialog(BatchInfo{});
    EXPECT_EQ(Child<QPushButton>(dialog, "BtnOK").text(), "&OK");
    EXPECT_EQ(Child<QLabel>(dialog, "lblQuality").text(), "Very good");  // level 3
  }
}

TEST(WindowLanguage, ChineseUnderAChineseLocale) {
  for (const char* locale : {"zh_CN.UTF-8", "zh_TW"}) {
    SCOPED_TRACE(locale);
    // Qt's own Chinese may be missing; the window's texts are Chinese either way.
    const Installed chinese(WindowTranslator(QString::fromLatin1(locale)));
    EXPECT_EQ(ApplicationTitle(), "Zelu批量处理专家");
    AdvancedDialog dialog(BatchInfo{});
    EXPECT_EQ(Child<QPushButton>(dialog, "BtnOK").text(), "确定(&O)");
    EXPECT_EQ(Child<QLabel>(dialog, "lblQuality").text(), "很好");
  }
}

}  // namespace
}  // namespace zelu::gui
