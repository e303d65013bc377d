// The window's language: English from its built-in translation, or the window's own
// Chinese (with Qt's Chinese for its stock dialogs).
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

TEST(WindowLanguage, TheWindowsTextsInEitherLanguage) {
  const struct {
    bool chinese;
    const char* title;
    const char* ok;
    const char* quality;  // level 3's name
  } cases[] = {{false, "Zelu Batch", "&OK", "Very good"},
               {true, "Zelu批量处理专家", "确定(&O)", "很好"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chinese);
    // Qt's own Chinese may be missing; the window's texts are Chinese either way.
    const Installed translator(WindowTranslator(c.chinese));
    if (!c.chinese) {
      ASSERT_TRUE(translator.loaded());
    }
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(c.title));
    AdvancedDialog dialog(BatchInfo{});
    EXPECT_EQ(Child<QPushButton>(dialog, "BtnOK").text(), QString::fromUtf8(c.ok));
    EXPECT_EQ(Child<QLabel>(dialog, "lblQuality").text(), QString::fromUtf8(c.quality));
  }
}

}  // namespace
}  // namespace zelu::gui
