// The pieces the operation dialogs build alike: named check boxes, radio groups and number
// boxes, and the "确定(&O)" and "取消(&C)" row under them.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <initializer_list>

#include "engine/core/number_range.h"

namespace zelu::gui {

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent);

QCheckBox* NewCheckBox(const char* name, const QString& text, bool checked, QWidget* parent);

// A radio button that joins group under id (the value it stands for).
QRadioButton* NewRadioButton(const char* name, const QString& text, QButtonGroup* group, int id,
                             QWidget* parent);

QSpinBox* NewSpinBox(const char* name, NumberRange range, int value, QWidget* parent);

// Lays widgets out in a row, left-aligned.
QHBoxLayout* NewRow(std::initializer_list<QWidget*> widgets);

// BtnOK (the default button, accepts) and BtnCancel (rejects), pushed to the right.
QHBoxLayout* NewOkCancelRow(QDialog* dialog, QWidget* parent);

}  // namespace zelu::gui
