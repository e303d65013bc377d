#include "gui/browse/report_order.h"

#include "gui/browse/explorer_rows.h"

namespace zelu::gui {

namespace {

// The C locale compares code points alone, numbers included, so it gets a real collation.
QLocale NameLocale() {
  const QLocale locale;
  return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

}  // namespace

ReportOrder::ReportOrder(QObject* parent) : QSortFilterProxyModel(parent), names_(NameLocale()) {
  names_.setNumericMode(true);
  names_.setCaseSensitivity(Qt::CaseInsensitive);
  setSortRole(kSortRole);
  // Rows added later, a folder changing on disk, go to their places.
  setDynamicSortFilter(true);
}

bool ReportOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(kSortRole);
  const QVariant b = right.data(kSortRole);
  if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
    return names_.compare(a.toString(), b.toString()) < 0;
  return QSortFilterProxyModel::lessThan(left, right);
}

}  // namespace zelu::gui
