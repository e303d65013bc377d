/*
 * Builds the list widget of output formats, giving each entry a small icon drawn at run time and a
 * translated text in a fixed-pitch font. NewFormatList adds the rows in the order of
 * ConvertFormats(), so a row number can serve as a format's index. The delegate changes only how
 * the selected row is painted.
 */
#include "gui/operations/convert/format_list.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "engine/core/translate.h"
#include "engine/operations/convert/convert_formats.h"

namespace zelu::gui {

namespace {

constexpr int kIconSide = 16;

// The chosen item stands out in bold.
class BoldSelectionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base class fills the option's font from the item, so bold has to be set after that call or
  // it could be overwritten.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(option->state.testFlag(QStyle::State_Selected));
  }
};

// A page with a folded corner, tinted by the format's place in the list, and the first
// letter of its display name.
QIcon FormatIcon(int index, std::string_view display) {
  QPixmap pixmap(kIconSide, kIconSide);
  // A new pixmap's contents are undefined, so it is cleared before the page is drawn on part of
  // it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Spreads the hues evenly round the colour circle: with eight formats, index 2 would get 2 * 360
  // / 8 = 90. The index stays below the count, so the hue stays below 360 as fromHsv requires.
  const QColor tint = QColor::fromHsv(index * 360 / static_cast<int>(ConvertFormats().size()),
                                      150, 200);
  // The half coordinates put the one-pixel outline on pixel centres, which keeps straight edges
  // sharp under antialiasing.
  const QPolygonF page({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(14.5, 4.5),
                        QPointF(14.5, 15.5), QPointF(2.5, 15.5)});
  painter.setPen(tint.darker(160));
  painter.setBrush(tint);
  painter.drawPolygon(page);
  painter.setBrush(tint.lighter(150));
  painter.drawPolygon(QPolygonF({QPointF(10.5, 0.5), QPointF(10.5, 4.5), QPointF(14.5, 4.5)}));
  QFont letter = painter.font();
  letter.setPixelSize(9);
  letter.setBold(true);
  painter.setFont(letter);
  painter.setPen(Qt::white);
  // The rectangle starts at 4, near the foot of the fold, so the letter is centred in the body of
  // the page and not in the whole icon.
  painter.drawText(QRectF(2.5, 4, 12, 11.5), Qt::AlignCenter,
                   QString::fromLatin1(display.substr(0, 1)));
  return QIcon(pixmap);
}

}  // namespace

QListWidget* NewFormatList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName("lbFormats");
  // The window font's size in the platform's fixed-pitch face.
  QFont fixed = list->font();
  // Only the family is replaced, so the size taken from the list's font stays.
  fixed.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  fixed.setStyleHint(QFont::TypeWriter);
  list->setFont(fixed);
  list->setIconSize(QSize(kIconSide, kIconSide));
  // The view does not take ownership of a delegate; the list as parent is what deletes it.
  list->setItemDelegate(new BoldSelectionDelegate(list));
  int index = 0;
  for (const ConvertFormat& format : ConvertFormats()) {
    // The row must stay equal to the format's index, because ConvertDialog stores the current row
    // as the type; sorting or filtering the list would break that.
    list->addItem(new QListWidgetItem(FormatIcon(index++, format.display),
                                      QString::fromUtf8(Tr(format.list_item.data()))));
  }
  return list;
}

}  // namespace zelu::gui
