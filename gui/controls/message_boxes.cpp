/*
 * Implements the boxes with Qt's modal dialogs and keeps a pointer to the set in use. Callers go
 * through Boxes() each time, so a replacement made by SetBoxes takes effect from the next call.
 * The pickers turn Qt's different signs of cancelling into one empty optional.
 */
#include "gui/controls/message_boxes.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zelu::gui {

namespace {

class QtBoxes : public MessageBoxes {
 public:
  void ShowInfo(const QString& text) override {
    QMessageBox::information(
        nullptr, QCoreApplication::translate("zelu::gui::MessageBoxes", "Zelu 消息"), text);
  }
  void ShowTitleBox(const QString& text) override {
    QMessageBox::information(nullptr, ApplicationTitle(), text);
  }
  bool AskYesNo(const QString& text) override {
    // Closing the box without an answer counts as No.
    return QMessageBox::question(nullptr, ApplicationTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }
  std::optional<QString> AskText(const QString& title, const QString& prompt,
                                 const QString& initial) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, initial, &ok);
    // The flag, not the text, tells a cancel, so an empty line that was confirmed is returned as
    // an empty string.
    if (!ok) return std::nullopt;
    return text;
  }
  std::optional<QString> PickFolder(const QString& prompt, const QString& initial) override {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, prompt, initial);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
  }
  std::optional<QColor> PickColour(const QColor& initial) override {
    const QColor colour = QColorDialog::getColor(initial);
    if (!colour.isValid()) return std::nullopt;
    return colour;
  }
};

QtBoxes g_qt_boxes;
MessageBoxes* g_boxes = &g_qt_boxes;

}  // namespace

QString ApplicationTitle() {
  return QCoreApplication::translate("zelu::gui::MessageBoxes", "Zelu批量处理专家");
}

MessageBoxes& Boxes() { return *g_boxes; }

// The pointer is not owned: the object must outlive its use here, until another call replaces it.
void SetBoxes(MessageBoxes* boxes) { g_boxes = boxes ? boxes : &g_qt_boxes; }

}  // namespace zelu::gui
