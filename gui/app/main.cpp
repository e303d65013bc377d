// zelu-batch-gui: the window of the batch engine.
#include <QApplication>
#include <QStandardPaths>

#include "engine/core/message_language.h"
#include "engine/core/quiet_stderr.h"
#include "gui/app/fonts.h"
#include "gui/app/window_language.h"
#include "gui/context/app_context.h"
#include "gui/context/window_handover.h"
#include "gui/controls/message_boxes.h"
#include "gui/window/main_window.h"

int main(int argc, char** argv) {
  // Before the application starts its threads.
  zelu::FilterStderrByThread();
  QApplication application(argc, argv);
  // After the application, which sets the locale from the environment: the engine's
  // reasons come out in the runner's language.
  zelu::SetUpMessages();
  // No display name: Qt would add it to every window title, which already names the program.
  QApplication::setApplicationName(QStringLiteral("zelu-batch-gui"));
  // The installed menu entry's name: the desktop matches the window to its entry and icon.
  QApplication::setDesktopFileName(QStringLiteral("cn.zelu.batch"));
  zelu::gui::LoadWindowLanguage();
  zelu::gui::SetUpFonts();
  zelu::gui::AppContext context = zelu::gui::AppContext::Start(QApplication::arguments());
  // $XDG_RUNTIME_DIR: the user's own, so no one else reaches the socket.
  const QString handover = zelu::gui::HandoverAddress(
      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), context.SettingsFolder());
  if (zelu::gui::HandOverToOpenWindow(context, handover)) return 0;
  zelu::gui::MainWindow window(context);
  window.Open();
  window.ListenForHandedFiles(handover);
  window.showMaximized();
  return QApplication::exec();
}
