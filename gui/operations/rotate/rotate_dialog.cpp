/*
 * Builds the rotate form from the stored settings, one radio button for each turn RotateTurnAt
 * knows, and reads the choice back by button id. Run ties it together: it reads the settings,
 * shows the dialog, and on OK writes the choice back and turns it into the scheme text; a cancel
 * leaves before anything is written.
 */
#include "gui/operations/rotate/rotate_dialog.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/core/translate.h"
#include "engine/operations/rotate/rotate_turns.h"
#include "gui/controls/dialog_controls.h"

namespace zelu::gui {

RotateDialog::RotateDialog(const RotateSettings& settings, QWidget* parent)
    : FramelessDialog(tr(" 批量处理 - 旋转 "), parent),
      opened_(settings),
      turns_(new QButtonGroup(this)),
      lossless_(NewCheckBox("cbLossLess", tr("JPEG图片使用无损旋转算法"),
                            settings.command.lossless, body())) {
  setWindowTitle(tr("批量旋转"));
  auto* pages = new QTabWidget(body());
  pages->setObjectName("PageControl1");
  auto* page = new QWidget(pages);
  page->setObjectName("TabRotate");
  pages->addTab(page, tr("旋转方式"));

  auto* group = new QGroupBox(page);
  group->setObjectName("rgRotate");
  auto* radios = new QVBoxLayout(group);
  // The loop ends at the first type for which RotateTurnAt gives null. A button's id is its type,
  // so checkedId gives the type back directly.
  for (int type = 0; const RotateTurn* turn = RotateTurnAt(type); ++type) {
    radios->addWidget(NewRadioButton(qPrintable(QStringLiteral("rbRotate%1").arg(type)),
                                     QString::fromUtf8(Tr(turn->radio_item.data())), turns_,
                                     type, group));
  }
  // A stored turn the list does not know opens on the first.
  QAbstractButton* chosen = turns_->button(settings.command.type);
  (chosen ? chosen : turns_->button(0))->setChecked(true);
  auto* page_layout = new QVBoxLayout(page);
  page_layout->addWidget(group);
  page_layout->addWidget(lossless_);
  page_layout->addStretch();

  // The combination's form never turns losslessly: the box keeps its value unseen.
  if (settings.reduced_form) {
    // Must come before adjustSize, so that the window is sized without the box.
    lossless_->hide();
    group->setMinimumHeight(group->sizeHint().height() + kReducedFormGrowth);
  }

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(pages);
  layout->addLayout(NewOkCancelRow(this, body()));
  adjustSize();
}

RotateSettings RotateDialog::Settings() const {
  // Starts from the opened settings so that reduced_form, which has no control, is carried into
  // the result.
  RotateSettings settings = opened_;
  settings.command.type = turns_->checkedId();
  settings.command.lossless = lossless_->isChecked();
  return settings;
}

QString RotateDialog::Run(IniFile& settings, bool reduced_form, QWidget* parent) {
  RotateSettings opened = RotateSettings::Read(settings);
  // Set after Read, so that the caller's choice of form wins.
  opened.reduced_form = reduced_form;
  RotateDialog dialog(opened, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  const RotateSettings chosen = dialog.Settings();
  chosen.Write(settings);
  return QString::fromStdString(RotateSchemeText(chosen));
}

}  // namespace zelu::gui
