// The GUI tests' main: one QApplication on the offscreen platform for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "gui/app/fonts.h"

namespace {

// The offscreen platform says for every window that it cannot raise or size it; those lines
// would bury a test's own output.
QtMessageHandler standard_handler = nullptr;

void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!text.startsWith("This plugin does not support")) standard_handler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows of the tests keep their thumbnail cache here, not in the user's.
  const QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
  standard_handler = qInstallMessageHandler(QuietPlatformNotes);
  QApplication application(argc, argv);
  // The window's font, so that sizes and clipping are what the program shows.
  zelu::gui::SetUpFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
