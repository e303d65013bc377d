/*
 * Builds controls whose object names let them be found again with findChild. Widgets belong to the
 * parent passed in, while the rows come back without one and must be put into a layout by the
 * caller.
 */
#include "gui/controls/dialog_controls.h"

#include <QCoreApplication>
#include <QPushButton>

namespace zelu::gui {

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QCheckBox* NewCheckBox(const char* name, const QString& text, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

QRadioButton* NewRadioButton(const char* name, const QString& text, QButtonGroup* group, int id,
                             QWidget* parent) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(name);
  // The caller reads the choice back as the group's checkedId. An id of -1 would make Qt assign
  // one of its own.
  group->addButton(button, id);
  return button;
}

QSpinBox* NewSpinBox(const char* name, NumberRange range, int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  // The range must come first, because setValue clamps to it: under the default 0 to 99, a value
  // of 300 would become 99.
  box->setRange(range.low, range.high);
  box->setValue(value);
  return box;
}

QHBoxLayout* NewRow(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

QHBoxLayout* NewOkCancelRow(QDialog* dialog, QWidget* parent) {
  auto* ok =
      new QPushButton(QCoreApplication::translate("zelu::gui::DialogControls", "确定(&O)"), parent);
  ok->setObjectName("BtnOK");
  ok->setDefault(true);
  auto* cancel =
      new QPushButton(QCoreApplication::translate("zelu::gui::DialogControls", "取消(&C)"), parent);
  cancel->setObjectName("BtnCancel");
  // Both slots are virtual, so a dialog's own accept or reject runs.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace zelu::gui
