// The to-process list "ListSelFile": a framed icon list of small thumbnails that takes
// files and folders dropped from a file manager.
#pragma once

#include <QListWidget>
#include <QStringList>

namespace zelu::gui {

class ToProcessView : public QListWidget {
  Q_OBJECT

 public:
  static constexpr QSize kThumbnail{72, 62};

  explicit ToProcessView(QWidget* parent = nullptr);

 signals:
  // Local files and folders dropped on the list.
  void FilesDropped(const QStringList& paths);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace zelu::gui
