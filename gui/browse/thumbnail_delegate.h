// How the icon views draw an item: the thumbnail with the name, or with name, size and
// date, each on one line shortened in the middle, so that every item has the same
// geometry; and in the framed look a light rounded frame round the item with a dotted line
// above the text.
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

namespace zelu::gui {

// Each line of text no wider than width, shortened in the middle where it is wider.
QString ElidedLines(const QString& text, const QFontMetrics& metrics, int width);

class ThumbnailDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // details: the text under the thumbnail is the item's kDetailsRole; framed: the frame.
  void SetLook(bool details, bool framed);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // An item takes its whole grid cell, so that the check box, the thumbnail and the frame
  // fit in it; the same for every name.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  bool details_ = false;
  bool framed_ = false;
};

}  // namespace zelu::gui
