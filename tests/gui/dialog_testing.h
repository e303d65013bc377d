// Helpers for the dialogs' tests: named controls, modal loops answered from a timer, and the
// check that no caption is cut off.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>

namespace zelu::gui::test {

// The child named name; a missing one fails the test.
template <class T>
T& Child(const QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  if (!child) throw std::runtime_error(std::string("no control named ") + name);
  return *child;
}

// Hands the next modal dialog to act once its loop runs.
inline void OnNextModal(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

inline void ClickOnNextModal(const char* button) {
  OnNextModal([button](QWidget& dialog) { Child<QAbstractButton>(dialog, button).click(); });
}

// A double click at point of view's viewport, with the events the mouse sends.
inline void DoubleClick(QAbstractItemView& view, QPoint point) {
  QWidget* viewport = view.viewport();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
}

// Every visible label and button of a shown dialog has the room its text asks for.
inline void ExpectNoClippedCaption(const QWidget& dialog) {
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if ((label || button) && widget->isVisible()) {
      EXPECT_GE(widget->width(), widget->sizeHint().width())
          << (label ? label->text() : button->text()).toStdString();
    }
  }
}

}  // namespace zelu::gui::test
