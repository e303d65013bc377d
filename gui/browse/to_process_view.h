// The to-process list "ListSelFile": a framed icon list of small thumbnails that takes
// files and folders dropped from a file manager. Each entry's tooltip gives its full path
// and its size in pixels and bytes; entries that cannot be read or whose file has gone are
// marked.
#pragma once

#include <QListWidget>
#include <QStringList>

namespace zelu::gui {

class ToProcessView : public QListWidget {
  Q_OBJECT

 public:
  static constexpr QSize kThumbnail{72, 62};
  enum EntryRole {
    kPathRole = Qt::UserRole,  // the full path
    kGoneRole,                 // true while the file is missing
    kReasonRole                // why the picture cannot be read, once known
  };

  explicit ToProcessView(QWidget* parent = nullptr);

  // Lists path at the end.
  QListWidgetItem* AddEntry(const QString& path);
  // The entry's picture cannot be read, for reason.
  void MarkBroken(QListWidgetItem* item, const QString& reason);
  // Marks the entries whose file has gone and unmarks those back again.
  void MarkGoneEntries();
  // The entry's tooltip as the file is now.
  QString TipFor(QListWidgetItem* item);

 signals:
  // Local files and folders dropped on the list.
  void FilesDropped(const QStringList& paths);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A tooltip is made when asked for, from the file as it is then.
  bool viewportEvent(QEvent* event) override;
  // Files deleted while the user was in another window show as gone on return.
  void changeEvent(QEvent* event) override;

 private:
  void MarkGone(QListWidgetItem* item, bool gone);
};

}  // namespace zelu::gui
