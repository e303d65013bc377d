#include "gui/browse/folder_pictures.h"

#include <QDir>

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
  QStringList pictures;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) {
      for (const QFileInfo& picture : PicturesIn(path)) pictures << picture.absoluteFilePath();
    } else if (IsPictureFile(info)) {
      pictures << info.absoluteFilePath();
    }
  }
  return pictures;
}

}  // namespace zelu::gui
