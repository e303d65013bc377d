/*
 * Decides what counts as a picture, a regular file that IsPicture accepts, and applies that test
 * to one folder's entries or to a mixed list of paths.
 */
#include "gui/browse/folder_pictures.h"

#include <QDir>

#include "engine/batch/picture_collection.h"
#include "engine/formats/file_types.h"

namespace zelu::gui {

namespace {

bool IsPictureFile(const QFileInfo& info) {
  return info.isFile() && IsPicture(info.absoluteFilePath().toStdString());
}

}  // namespace

QFileInfoList PicturesIn(const QString& folder) {
  QFileInfoList pictures;
  for (const QFileInfo& info :
       QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    if (IsPictureFile(info)) pictures << info;
  return pictures;
}

QStringList PicturesOf(const QStringList& paths) {
  // The collection gathers files and folder contents alike and sets the final order; hidden files
  // in folders are left out.
  PictureCollection collection({.hidden = false});
  for (const QString& path : paths) {
    const QFileInfo info(path);
    // A path that is neither a folder nor a picture falls through both branches and adds nothing.
    if (info.isDir())
      collection.AddFolder(info.absoluteFilePath().toStdString());
    else if (IsPictureFile(info))
      collection.AddFile(info.absoluteFilePath().toStdString());
  }
  QStringList pictures;
  for (const std::string& picture : collection.files()) pictures << QString::fromStdString(picture);
  return pictures;
}

}  // namespace zelu::gui
