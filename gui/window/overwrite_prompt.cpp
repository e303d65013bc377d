#include "gui/window/overwrite_prompt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"

namespace zelu::gui {

namespace {

struct AnswerButton {
  const char* name;
  const char* text;
  OverwriteAnswer answer;
};

constexpr AnswerButton kAnswerButtons[] = {
    {"BtnOverwrite", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "覆盖"), kOverwrite},
    {"BtnOverwriteAll", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "全部覆盖"), kOverwriteAll},
    {"BtnSkip", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "略过"), kSkip},
    {"BtnSkipAll", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "全部略过"), kSkipAll},
    {"BtnBackup", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "备份"), kSerial},
    {"BtnBackupAll", QT_TRANSLATE_NOOP("zelu::gui::OverwritePrompt", "全部备份"), kSerialAll},
};

// The elided text keeps clear of the label's right edge by this much.
constexpr int kElideMargin = 3;

}  // namespace

OverwritePrompt::OverwritePrompt(const QString& output_path, QWidget* parent)
    : FramelessDialog(" " + ApplicationTitle() + " ", parent),
      file_text_(tr("覆盖文件：") + output_path),
      file_label_(NewLabel("lblFileName", file_text_, body())) {
  setObjectName("fmExistPrompt");
  file_label_->setToolTip(output_path);
  // The path is elided to the width the buttons give the prompt, never widening it.
  file_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  file_label_->installEventFilter(this);
  // No source path is ever given, so its line stays hidden.
  QLabel* source_label = NewLabel("lblSrcFile", tr("使用的源文件："), body());
  source_label->hide();

  auto* buttons = new QHBoxLayout;
  for (const AnswerButton& entry : kAnswerButtons) {
    auto* button = new QPushButton(tr(entry.text), body());
    button->setObjectName(entry.name);
    connect(button, &QPushButton::clicked, this, [this, answer = entry.answer] {
      answer_ = answer;
      accept();
    });
    buttons->addWidget(button);
    // The first question is often about the original picture itself: Enter keeps it and
    // writes a numbered copy; replacing it takes a click on "覆盖".
    if (entry.answer == kSerial) {
      button->setDefault(true);
      button->setFocus();
    }
  }
  // The answer is already "stop the run".
  auto* cancel = new QPushButton(tr("取消(&C)"), body());
  cancel->setObjectName("BtnCancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(file_label_);
  layout->addWidget(source_label);
  layout->addWidget(NewLabel("lblNote", tr("提示：选择“覆盖”将丢失原有图片，并不可恢复"), body()));
  layout->addSpacing(6);
  layout->addLayout(buttons);
  ElideFileName();
}

OverwriteAnswer OverwritePrompt::Ask(const QString& output_path, QWidget* parent) {
  OverwritePrompt prompt(output_path, parent);
  prompt.exec();
  return prompt.answer();
}

bool OverwritePrompt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == file_label_ && event->type() == QEvent::Resize) ElideFileName();
  return FramelessDialog::eventFilter(watched, event);
}

void OverwritePrompt::ElideFileName() {
  file_label_->setText(file_label_->fontMetrics().elidedText(file_text_, Qt::ElideMiddle,
                                                             file_label_->width() - kElideMargin));
}

}  // namespace zelu::gui
