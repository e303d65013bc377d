/*
 * Shows one of two option pages, size limit or white balance, and returns that page's command.
 * Both pages are built each time and one is hidden, so Settings can read both sets of controls
 * whichever is shown. white_ is the chosen colour; once the dialog is built it changes only in
 * ShowWhite, which repaints the panel in the same step. Run marks the page on the settings it has
 * read and writes them back only on OK.
 */
#include "gui/operations/schemes/extra_options_dialog.h"

#include <QVBoxLayout>
#include <optional>

#include "engine/core/colour_text.h"
#include "gui/controls/dialog_controls.h"
#include "gui/operations/white_balance/white_balance_dialog.h"

namespace zelu::gui {

namespace {

// "指定白平衡": the only mode that uses the panel's colour.
constexpr int kChosenWhiteMode = 2;

// The static is handed out by reference, so SetWhiteBalancePicker can replace it and later calls
// of Run copy the new one. A dialog already open keeps the copy it was built with.
WhiteBalancePicker& RunPicker() {
  static WhiteBalancePicker pick = PickWhiteBalance;
  return pick;
}

}  // namespace

ExtraOptionsDialog::ExtraOptionsDialog(const ExtraOptionsSettings& settings,
                                       const QString& first_picture, const QString& title,
                                       WhiteBalancePicker pick, QWidget* parent)
    : FramelessDialog(tr(" 批量处理 - %1 ").arg(title), parent),
      opened_(settings),
      first_picture_(first_picture),
      pick_(std::move(pick)),
      pages_(new QTabWidget(body())),
      limit_(new SizeLimitGroup(settings.size_limit, pages_)),
      white_modes_(new QButtonGroup(this)),
      colour_panel_(new QPushButton(tr("选取"), body())),
      white_(settings.white_balance.colour) {
  setWindowTitle(title);
  pages_->setObjectName("PageControl1");
  limit_->setObjectName("GroupLimit");
  auto* limit_page = new QWidget(pages_);
  limit_page->setObjectName("TabSizeLimit");
  auto* limit_layout = new QVBoxLayout(limit_page);
  limit_layout->addWidget(limit_);
  limit_layout->addStretch();
  const int limit_tab = pages_->addTab(limit_page, tr("限制大小"));
  const int white_tab = pages_->addTab(NewWhiteBalancePage(), tr("白平衡"));
  // Only the page asked for, and only its tab.
  const bool white_shown = settings.page == ExtraOptionsPage::kWhiteBalance;
  // The size limit is added first, so its tab is 0 and white balance is 1: asking for white
  // balance hides 0 and shows 1.
  const int hidden_tab = white_shown ? limit_tab : white_tab;
  // Chosen before the other tab is hidden, since hiding the current tab would make Qt move to
  // another by itself.
  pages_->setCurrentIndex(white_shown ? white_tab : limit_tab);
  pages_->setTabVisible(hidden_tab, false);
  // The hidden page takes no room either.
  pages_->widget(hidden_tab)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(pages_);
  layout->addLayout(NewOkCancelRow(this, body()));
  adjustSize();
}

QWidget* ExtraOptionsDialog::NewWhiteBalancePage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("TabWhiteBalance");
  auto* layout = new QVBoxLayout(page);
  const QString modes[] = {tr("自动白平衡"), tr("自动白平衡++"), tr("指定白平衡")};
  for (int mode = 0; mode < static_cast<int>(std::size(modes)); ++mode) {
    layout->addWidget(NewRadioButton(qPrintable(QStringLiteral("rbWB%1").arg(mode)), modes[mode],
                                     white_modes_, mode, page));
  }
  // KnownWhiteBalanceMode has to give 0, 1 or 2 here: button returns null for an id that is not in
  // the group.
  white_modes_->button(KnownWhiteBalanceMode(opened_.white_balance.mode))->setChecked(true);
  colour_panel_->setObjectName("PanelWBColor");
  colour_panel_->setParent(page);
  colour_panel_->setFlat(true);
  colour_panel_->setAutoFillBackground(true);
  ShowWhite(white_);
  layout->addWidget(colour_panel_);
  layout->addStretch();
  connect(colour_panel_, &QPushButton::clicked, this, &ExtraOptionsDialog::PickWhite);
  connect(white_modes_, &QButtonGroup::idToggled, this, &ExtraOptionsDialog::EnableColourPanel);
  // The stored mode was checked before the connection was made, so the panel's state is set once
  // by hand.
  EnableColourPanel();
  return page;
}

ExtraOptionsSettings ExtraOptionsDialog::Settings() const {
  ExtraOptionsSettings settings = opened_;
  settings.size_limit = limit_->Limit();
  settings.white_balance = {.mode = white_modes_->checkedId(), .colour = white_};
  return settings;
}

void ExtraOptionsDialog::SetWhiteBalancePicker(WhiteBalancePicker pick) {
  RunPicker() = std::move(pick);
}

QString ExtraOptionsDialog::Run(IniFile& settings, int page, const QString& first_picture,
                                const QString& title, QWidget* parent) {
  // The cast takes any number; the test after it turns away other pages before a setting is read.
  const auto shown = static_cast<ExtraOptionsPage>(page);
  if (shown != ExtraOptionsPage::kSizeLimit && shown != ExtraOptionsPage::kWhiteBalance)
    return {};
  ExtraOptionsSettings opened = ExtraOptionsSettings::Read(settings);
  opened.page = shown;
  ExtraOptionsDialog dialog(opened, first_picture, title, RunPicker(), parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  const ExtraOptionsSettings chosen = dialog.Settings();
  chosen.Write(settings);
  return QString::fromStdString(shown == ExtraOptionsPage::kSizeLimit
                                    ? WriteSizeLimitCommand(chosen.size_limit)
                                    : WriteWhiteBalanceCommand(chosen.white_balance));
}

void ExtraOptionsDialog::PickWhite() {
  if (!pick_) return;
  const QString picked = pick_(first_picture_, this);
  if (picked.isEmpty()) return;
  // Text that does not parse as a colour is ignored and the old white stays.
  if (const std::optional<ColourValue> colour = ParseColourText(picked.toStdString()))
    ShowWhite(*colour);
}

// The colour is kept as given; its RGB form serves only the painting. The caption turns white
// below lightness 128: a grey of 100 gets white, a grey of 200 black.
void ExtraOptionsDialog::ShowWhite(ColourValue colour) {
  white_ = colour;
  const Rgb rgb = ResolveColour(colour);
  const QColor fill(rgb.red, rgb.green, rgb.blue);
  QPalette palette = colour_panel_->palette();
  palette.setColor(QPalette::Button, fill);
  // The caption stays readable on a dark or a light colour.
  palette.setColor(QPalette::ButtonText, fill.lightness() < 128 ? Qt::white : Qt::black);
  colour_panel_->setPalette(palette);
}

void ExtraOptionsDialog::EnableColourPanel() {
  colour_panel_->setEnabled(white_modes_->checkedId() == kChosenWhiteMode);
}

}  // namespace zelu::gui
