// One row of the explorer list's model per picture: name (with its check box and
// thumbnail), size, type and date, the columns of the report view.
#pragma once

#include <QFileInfo>
#include <QList>
#include <QStandardItem>
#include <QStringList>
#include <optional>

namespace zelu::gui {

enum ExplorerRole {
  kPathRole = Qt::UserRole,  // the full path, on the name
  kDetailsRole,              // name, size and date on three lines, under a thumbnail
  kStampRole,                // size and modification time, to notice a file replaced on disk
  kSortRole,                 // on every column: what the report sorts it by
  kBrokenRole                // on the name: why the picture cannot be read, once known
};

// What kStampRole holds for picture.
QString FileStamp(const QFileInfo& picture);
// The report view's column captions.
QStringList ExplorerColumns();
// The row of picture, not editable, with a check box ticked or not; without one for no tick.
QList<QStandardItem*> ExplorerRow(const QFileInfo& picture, std::optional<bool> tick);

}  // namespace zelu::gui
