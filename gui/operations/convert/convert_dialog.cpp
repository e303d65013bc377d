/*
 * Lets the user pick one output format from a list and returns it as a scheme text. Run opens the
 * dialog with the stored choice and stores the new one after OK. The row number in the list is the
 * format's index, which Settings reads and ShowChosenFormat uses to look up the caption of the
 * group box.
 */
#include "gui/operations/convert/convert_dialog.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/core/translate.h"
#include "engine/operations/convert/convert_formats.h"
#include "gui/controls/dialog_controls.h"
#include "gui/operations/convert/format_list.h"

namespace zelu::gui {

ConvertDialog::ConvertDialog(const ConvertSettings& settings, QWidget* parent)
    : FramelessDialog(tr(" 批量处理 - 转换格式 "), parent),
      group_(new QGroupBox(tr("输出格式："), body())),
      formats_(NewFormatList(group_)) {
  setWindowTitle(tr("批量转换格式"));
  group_->setObjectName("GroupFormat");
  // Every format in sight without scrolling.
  formats_->setMinimumHeight(formats_->sizeHintForRow(0) * formats_->count() +
                             2 * formats_->frameWidth());
  // The scroll bar's width is added to that of the text, so a bar that does appear does not cover
  // the names.
  formats_->setMinimumWidth(formats_->sizeHintForColumn(0) + 2 * formats_->frameWidth() +
                            formats_->verticalScrollBar()->sizeHint().width());
  (new QVBoxLayout(group_))->addWidget(formats_);
  // A stored index outside the list selects nothing.
  if (ConvertFormatAt(settings.command.type)) formats_->setCurrentRow(settings.command.type);
  // The row was set before the signal is connected, so the first title needs this call.
  ShowChosenFormat();
  connect(formats_, &QListWidget::itemSelectionChanged, this, &ConvertDialog::ShowChosenFormat);

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(group_);
  layout->addLayout(NewOkCancelRow(this, body()));
  adjustSize();
}

ConvertSettings ConvertDialog::Settings() const {
  ConvertSettings settings;
  // The selection decides, because a list can have a current row while nothing is selected. With
  // no selection type is -1, and Run stores that on OK.
  settings.command.type = formats_->selectedItems().isEmpty() ? -1 : formats_->currentRow();
  return settings;
}

QString ConvertDialog::Run(IniFile& settings, QWidget* parent) {
  ConvertDialog dialog(ConvertSettings::Read(settings), parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  const ConvertSettings chosen = dialog.Settings();
  chosen.Write(settings);
  return QString::fromStdString(WriteConvertCommand(chosen.command));
}

// Goes through Settings, so the title follows the same rule as the stored value: no selection
// gives -1, no format is found and the general title returns.
void ConvertDialog::ShowChosenFormat() {
  const ConvertFormat* format = ConvertFormatAt(Settings().command.type);
  group_->setTitle(format ? QString::fromUtf8(Tr(format->group_caption.data()))
                          : tr("输出格式："));
}

}  // namespace zelu::gui
