#include "browse/icon_list.h"

namespace zelu::gui {

namespace {

constexpr int kCellMargin = 12;

}  // namespace

void SetUpIconList(QListView* list, QSize thumbnail) {
  list->setViewMode(QListView::IconMode);
  list->setIconSize(thumbnail);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setWrapping(true);
  list->setWordWrap(true);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QPalette colours = list->palette();
  colours.setColor(QPalette::Base, Qt::white);
  list->setPalette(colours);
  SetIconGrid(list, 1);
}

void SetIconGrid(QListView* list, int text_lines) {
  const QSize thumbnail = list->iconSize();
  list->setGridSize(QSize(thumbnail.width() + 2 * kCellMargin,
                          thumbnail.height() + kCellMargin +
                              text_lines * list->fontMetrics().height() + kCellMargin));
}

}  // namespace zelu::gui
