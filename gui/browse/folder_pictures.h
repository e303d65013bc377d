// Which files the lists take as pictures: files the engine reads as pictures, hidden
// ones left out when a folder is read.
#pragma once

#include <QFileInfoList>
#include <QStringList>

namespace zelu::gui {

// The pictures of folder, not its subfolders, by name.
QFileInfoList PicturesIn(const QString& folder);
// The full paths of the pictures among paths, a folder standing for its pictures listed as
// a run lists them (engine/batch/picture_collection.h): by the bytes of their names, every
// file once.
QStringList PicturesOf(const QStringList& paths);

}  // namespace zelu::gui
