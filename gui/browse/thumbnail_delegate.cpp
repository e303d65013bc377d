#include "gui/browse/thumbnail_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>

#include "gui/browse/explorer_rows.h"

namespace zelu::gui {

namespace {

constexpr QColor kFrameColour(224, 224, 224);
constexpr int kCellGap = 4;  // between the frames of neighbouring items

}  // namespace

QString ElidedLines(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines = text.split(QChar::LineSeparator);
  for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideMiddle, width);
  return lines.join(QChar::LineSeparator);
}

void ThumbnailDelegate::SetLook(bool details, bool framed) {
  details_ = details;
  framed_ = framed;
}

void ThumbnailDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Room for the thumbnail even before it has arrived, so the items do not move.
  option->features |= QStyleOptionViewItem::HasDecoration;
  // displayText() turns the line breaks into ones the item text shows.
  if (details_) option->text = displayText(index.data(kDetailsRole), option->locale);
  // One line each, so a long name neither grows its item nor hides the size and date.
  option->features &= ~QStyleOptionViewItem::WrapText;
  option->textElideMode = Qt::ElideMiddle;
  if (option->rect.isValid()) {
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, option->widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget);
    option->text = ElidedLines(option->text, option->fontMetrics, text.width() - 2 * margin);
  }
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (const auto* list = qobject_cast<const QListView*>(option.widget);
      list && list->gridSize().isValid())
    size.setWidth(list->gridSize().width() - 2 * list->spacing() - kCellGap);
  return size;
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!framed_) return;
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  // The text band: the rows of the text, across the whole item.
  const QRect text_rows = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  const QRect text(option.rect.left(), text_rows.top(), option.rect.width(), text_rows.height());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(kFrameColour, 0, Qt::SolidLine));
  painter->drawRoundedRect(QRect(option.rect.topLeft(), text.bottomRight() - QPoint(1, 1)), 6, 4,
                           Qt::AbsoluteSize);
  painter->setPen(QPen(kFrameColour, 0, Qt::DotLine));
  painter->drawLine(text.left(), text.top(), text.right() - 2, text.top());
  painter->restore();
}

}  // namespace zelu::gui
