/*
 * Routes folder requests through one process-wide function object, whose empty state doubles as
 * the switch to the desktop's own handler.
 */
#include "gui/controls/folder_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelu::gui {

namespace {

FolderOpener g_opener;

}  // namespace

void OpenFolder(const QString& folder) {
  if (g_opener) {
    g_opener(folder);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void SetFolderOpener(FolderOpener opener) { g_opener = std::move(opener); }

}  // namespace zelu::gui
