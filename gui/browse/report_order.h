// The report view's order: a click on a column header sorts its rows by name, size, type
// or date, names with numbers in natural order ("p2" before "p10"), sizes by bytes and
// dates by time; the rows of the model under it keep their order, so row numbers there
// stay the explorer's own.
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace zelu::gui {

class ReportOrder : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ReportOrder(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator names_;
};

}  // namespace zelu::gui
