// Folders are opened in the desktop's file manager through this seam, so that tests can
// record the folder instead of launching one.
#pragma once

#include <QString>
#include <functional>

namespace zelu::gui {

using FolderOpener = std::function<void(const QString& folder)>;

// Opens folder as the desktop does (QDesktopServices), unless a test put another opener in.
void OpenFolder(const QString& folder);
// An empty opener puts the desktop's back.
void SetFolderOpener(FolderOpener opener);

}  // namespace zelu::gui
