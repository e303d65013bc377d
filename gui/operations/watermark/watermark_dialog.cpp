/*
 * Builds the dialog that picks a watermark stamp with its size, place and effects, and shows the
 * result live on a sample picture. A change enters at one of three depths: SelectStamp loads the
 * stamp file, RebuildStamp renders the loaded stamp at full and at preview scale, and
 * RefreshPreview draws the scaled stamp on a copy of the clean sample. Each depth goes on to the
 * next, so the preview is redrawn whichever one a control starts. Run surrounds this with reading
 * the settings and the stamp list, and on OK writes both back and returns the command text.
 */
#include "gui/operations/watermark/watermark_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/line_list_file.h"
#include "engine/core/settings_folder.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"
#include "engine/imaging/blend_modes.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/operations/compress/size_fits.h"
#include "engine/operations/watermark/draw_watermark.h"
#include "engine/operations/watermark/stamp_list.h"
#include "engine/operations/watermark/stamp_loader.h"
#include "engine/operations/watermark/stamp_size.h"
#include "gui/browse/file_pick.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"
#include "gui/controls/sample_picture.h"

namespace zelu::gui {

namespace {

constexpr QSize kStampPanel{96, 96};
constexpr int kPanelSide = 24;
constexpr NumberRange kOffsetRange{0, 500};
constexpr NumberRange kTransparencyRange{0, 100};
constexpr NumberRange kRotationRange{-360, 360};
constexpr NumberRange kShadowRange{-100, 100};
// These button ids double as the stored flip_kind values, because Effects passes checkedId()
// straight on; renumbering them would change the meaning of settings already saved.
constexpr int kMirror = 0;
constexpr int kUpsideDown = 1;

// A panel of size holding view, which shows picture fitted into the panel less the margin
// (never enlarged) and centred.
QFrame* NewPicturePanel(const char* name, QSize size, PreviewImage* view, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFixedSize(size);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  // The view is a plain child without a layout: ShowFitted finds the panel through parentWidget()
  // and sets the view's geometry by hand. So this has to run before the first ShowFitted on the
  // view.
  view->setParent(panel);
  view->SetStretch(true);
  return panel;
}

// Shows picture in view fitted into the view's panel less the margin (never enlarged) and
// centred. A picture that does not fit is resampled with its alpha, so the view draws its
// own pixels, see-through where the picture is.
void ShowFitted(PreviewImage* view, Bitmap picture) {
  const QSize panel = view->parentWidget()->size();
  const int margin = WatermarkDialog::kPreviewMargin;
  const TargetSize fit = LongSideFit(picture.width(), picture.height(), panel.width() - margin,
                                     panel.height() - margin)
                             .value_or(TargetSize{});
  if (fit.width != picture.width() || fit.height != picture.height())
    ResampleHermiteWithAlpha(picture, fit.width, fit.height);
  view->SetPicture(std::move(picture));
  // Half of the space left over goes on each side: a 60 pixel wide picture in a 96 pixel panel
  // starts at x = 18. The size is taken from fit because picture has been moved away by now.
  view->setGeometry((panel.width() - fit.width) / 2, (panel.height() - fit.height) / 2, fit.width,
                    fit.height);
}


// The stamp list lives beside the settings file; a section without a file has none.
std::string StampListPath(const IniFile& settings) {
  if (settings.path().empty()) return {};
  return SettingsFolder(std::filesystem::path(settings.path()).parent_path().string())
      .StampListFile();
}

void ShowColourOn(QPushButton* panel, ColourValue colour) {
  const Rgb rgb = ResolveColour(colour);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Button, QColor(rgb.red, rgb.green, rgb.blue));
  panel->setPalette(palette);
}

// The picture's pixel under position of a view showing it over the view's whole size.
Rgb PixelUnder(const Bitmap& picture, QPoint position, QSize view) {
  // Scales the view coordinate to the picture: x = 24 in a 48 pixel view of a 200 pixel picture
  // gives column 100. The maximum with 1 avoids dividing by zero in a view without width, and the
  // clamp turns x = 48, which gives 200, into the last column, 199. The picture must not be empty,
  // or the upper bound would be -1.
  const int x = std::clamp(position.x() * picture.width() / std::max(1, view.width()), 0,
                           picture.width() - 1);
  const int y = std::clamp(position.y() * picture.height() / std::max(1, view.height()), 0,
                           picture.height() - 1);
  // Pixels are stored blue first. Stepping by bytes_per_pixel serves pictures with an alpha byte
  // as well as those without.
  const std::uint8_t* bgr = picture.row(y) + x * picture.bytes_per_pixel();
  return Rgb{bgr[2], bgr[1], bgr[0]};
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list, so
// advanced_panel_ has to stay declared ahead of the controls that take it as their parent. The
// same goes for whatever else a later initialiser reads.
WatermarkDialog::WatermarkDialog(const WatermarkSettings& settings, std::vector<std::string> stamps,
                                 const Bitmap& sample, QWidget* parent)
    : FramelessDialog(tr(" 批量添加水印 "), parent),
      opened_(settings),
      stamps_(std::move(stamps)),
      sample_width_(sample.width()),
      shadow_colour_(settings.effects.shadow_colour),
      stamp_list_(new QListWidget(body())),
      stamp_view_(new PreviewImage),
      key_on_(NewCheckBox("cbKeyColor", tr("透明色"), false, body())),
      key_text_(NewLabel("lblKeyColor", QString(), body())),
      size_(new QSlider(Qt::Horizontal, body())),
      size_text_(NewLabel("lblSize", QString(), body())),
      position_(new PositionPicture(settings.attributes.position, body())),
      position_text_(NewLabel("lblPos", PositionLabel(settings.attributes.position), body())),
      offset_x_(NewSpinBox("SpinOffsetX", kOffsetRange, settings.attributes.offset_x, body())),
      offset_y_(NewSpinBox("SpinOffsetY", kOffsetRange, settings.attributes.offset_y, body())),
      mode_(new QComboBox(body())),
      transparency_on_(
          NewCheckBox("cbTransparency", tr("透明度"), settings.effects.transparency_on, body())),
      transparency_(NewSpinBox("SpinCalTransparency", kTransparencyRange,
                               settings.effects.transparency, body())),
      advance_(new QPushButton(body())),
      advanced_panel_(new QWidget(body())),
      rotate_on_(NewCheckBox("cbRotate", tr("旋转"), settings.effects.rotate_on, advanced_panel_)),
      rotation_(NewSpinBox("SpinRotateDegree", kRotationRange, settings.effects.rotation,
                           advanced_panel_)),
      flip_on_(NewCheckBox("cbTurnHV", tr("翻转"), settings.effects.flip_on, advanced_panel_)),
      flip_kind_(new QButtonGroup(this)),
      shadow_on_(NewCheckBox("cbShadow", tr("阴影"), settings.effects.shadow_on, advanced_panel_)),
      shadow_x_(
          NewSpinBox("SpinShadowX", kShadowRange, settings.effects.shadow_x, advanced_panel_)),
      shadow_y_(
          NewSpinBox("SpinShadowY", kShadowRange, settings.effects.shadow_y, advanced_panel_)),
      shadow_panel_(new QPushButton(advanced_panel_)),
      preview_(new PreviewImage) {
  setWindowTitle(tr("批量添加水印"));

  // The stamp: the list, the picker and the stamp's own picture with its transparent colour.
  stamp_list_->setObjectName("lbStamps");
  // Rows and stamps_ run in step: SelectStamp and Command use the current row as the index into
  // stamps_, so the two must keep the same order and length.
  for (const std::string& stamp : stamps_) stamp_list_->addItem(QString::fromStdString(stamp));
  stamp_list_->setCurrentRow(settings.StampIndexIn(stamps_.size()));
  stamp_list_->setFixedHeight(5 * stamp_list_->fontMetrics().height());
  auto* pick_stamp = new QPushButton(tr("选择水印"), body());
  pick_stamp->setObjectName("BtnSelectStamp");
  stamp_view_->setObjectName("ImageStamp");
  stamp_view_->setCursor(Qt::CrossCursor);
  stamp_view_->setToolTip(tr("在水印图片上点击，取该处的颜色作为透明色"));
  QFrame* stamp_panel = NewPicturePanel("PanelStamp", kStampPanel, stamp_view_, body());
  auto* key_column = new QVBoxLayout;
  key_column->addWidget(pick_stamp);
  key_column->addStretch();
  key_column->addWidget(key_on_);
  key_column->addWidget(key_text_);
  auto* stamp_row = new QHBoxLayout;
  stamp_row->addWidget(stamp_panel);
  stamp_row->addLayout(key_column, 1);

  // Size, position, offsets, mode and transparency.
  size_->setObjectName("TrackSize");
  size_->setRange(kSizeSliderMin, kDialogSizeSliderMax);
  // The slider holds a position, not a percentage. SizeSliderPosition converts on the way in, and
  // Attributes converts back with SizeSliderPercent.
  size_->setValue(SizeSliderPosition(settings.attributes.size_percent, kDialogSizeSliderMax));
  // Called by hand because the slider's valueChanged signal is not connected yet.
  ShowSize(size_->value());
  position_->setObjectName("ImgPos");
  // Effects stores the combo box index as the mode, so the entries must stay in the order of
  // kBlendModeNames, whatever their translated names are.
  for (const char* name : kBlendModeNames) mode_->addItem(QString::fromUtf8(Tr(name)));
  mode_->setObjectName("cbMode");
  // A stored mode out of range falls back to the nearest entry: -1 selects the first one, and
  // kBlendModeCount selects the last.
  mode_->setCurrentIndex(std::clamp(settings.effects.mode, 0, kBlendModeCount - 1));
  auto* controls = new QGridLayout;
  // Moves on with the last widget of each grid row, so a control added at the end of a row has to
  // take over the row++.
  int row = 0;
  controls->addWidget(size_text_, row, 0);
  controls->addWidget(size_, row++, 1, 1, 3);
  controls->addWidget(NewLabel("lblPosition", tr("位置："), body()), row, 0);
  auto* position_row = new QHBoxLayout;
  position_row->addWidget(position_);
  position_row->addWidget(position_text_);
  position_row->addStretch();
  controls->addLayout(position_row, row++, 1, 1, 3);
  controls->addWidget(NewLabel("lblOffsetX", tr("水平偏移："), body()), row, 0);
  controls->addWidget(offset_x_, row, 1);
  controls->addWidget(NewLabel("lblOffsetY", tr("垂直偏移："), body()), row, 2);
  controls->addWidget(offset_y_, row++, 3);
  controls->addWidget(NewLabel("lblMode", tr("混合模式："), body()), row, 0);
  controls->addWidget(mode_, row++, 1, 1, 3);
  controls->addWidget(transparency_on_, row, 0);
  auto* transparency_row = new QHBoxLayout;
  transparency_row->addWidget(transparency_);
  transparency_row->addWidget(new QLabel(QStringLiteral("%"), body()));
  transparency_row->addStretch();
  controls->addLayout(transparency_row, row++, 1, 1, 3);

  // The advanced effects: rotation, flip and shadow.
  advanced_panel_->setObjectName("PanelAdvance");
  auto* flip_row = new QHBoxLayout;
  flip_row->addWidget(
      NewRadioButton("rbMirror", tr("左右镜像"), flip_kind_, kMirror, advanced_panel_));
  flip_row->addWidget(
      NewRadioButton("rbUpsideDown", tr("上下颠倒"), flip_kind_, kUpsideDown, advanced_panel_));
  flip_row->addStretch();
  flip_kind_->setObjectName("rgTurnHV");
  // Any stored value other than kUpsideDown ticks the mirror button. One button is therefore
  // ticked from the start, and checkedId() in Effects does not return -1.
  flip_kind_->button(settings.effects.flip_kind == kUpsideDown ? kUpsideDown : kMirror)
      ->setChecked(true);
  shadow_panel_->setObjectName("PanelShadowColor");
  shadow_panel_->setToolTip(tr("阴影颜色"));
  shadow_panel_->setFixedSize(kPanelSide, kPanelSide);
  shadow_panel_->setFlat(true);
  // A flat button normally paints no face of its own, so the colour ShowColourOn puts in the
  // palette becomes visible through the filled background.
  shadow_panel_->setAutoFillBackground(true);
  ShowColourOn(shadow_panel_, shadow_colour_);
  auto* shadow_row = new QHBoxLayout;
  shadow_row->addWidget(new QLabel(QStringLiteral("X"), advanced_panel_));
  shadow_row->addWidget(shadow_x_);
  shadow_row->addWidget(new QLabel(QStringLiteral("Y"), advanced_panel_));
  shadow_row->addWidget(shadow_y_);
  shadow_row->addWidget(shadow_panel_);
  shadow_row->addStretch();
  auto* advanced = new QGridLayout(advanced_panel_);
  advanced->setContentsMargins(0, 0, 0, 0);
  advanced->addWidget(rotate_on_, 0, 0);
  auto* rotation_row = new QHBoxLayout;
  rotation_row->addWidget(rotation_);
  rotation_row->addWidget(new QLabel(tr("度"), advanced_panel_));
  rotation_row->addStretch();
  advanced->addLayout(rotation_row, 0, 1);
  advanced->addWidget(flip_on_, 1, 0);
  advanced->addLayout(flip_row, 1, 1);
  advanced->addWidget(shadow_on_, 2, 0);
  advanced->addLayout(shadow_row, 2, 1);
  advance_->setObjectName("BtnAdvance");
  // Toggled once below, so the layout the settings ask for is the one shown.
  advanced_ = !settings.advanced;
  ToggleLayout();

  preview_->setObjectName("ImagePreview");
  QFrame* preview_panel = NewPicturePanel("PanelPreview", kPreviewPanel, preview_, body());
  clean_preview_ = FittedSample(sample, kPreviewPanel, kPreviewMargin);
  // The view gets its own copy, because RefreshPreview draws on the view's picture and needs
  // clean_preview_ unmarked to start from each time.
  ShowFitted(preview_, clean_preview_.Clone());

  auto* right = new QVBoxLayout;
  right->addWidget(stamp_list_);
  right->addLayout(stamp_row);
  right->addLayout(controls);
  right->addWidget(advance_, 0, Qt::AlignLeft);
  right->addWidget(advanced_panel_);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(preview_panel, 0, Qt::AlignTop);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(body());
  layout->addLayout(columns);
  layout->addLayout(NewOkCancelRow(this, body()));

  EnableTickedEffects();
  ShowKeyColour();
  // Has to follow the filling of clean_preview_, whose width PreviewScale uses. With no row
  // selected it returns at once, and the preview stays the bare sample.
  SelectStamp(Caller::kControls);

  // Signals are connected only now, after the controls have their opening values, so that opening
  // the dialog loads the stamp once and not again for each control being set.
  connect(stamp_list_, &QListWidget::currentRowChanged, this,
          [this] { SelectStamp(Caller::kControls); });
  connect(pick_stamp, &QPushButton::clicked, this, &WatermarkDialog::PickStamp);
  connect(stamp_view_, &PreviewImage::MousePressed, this, &WatermarkDialog::PickKeyColour);
  // Names the box as the caller, so that SelectStamp leaves the tick as the user has just set it.
  connect(key_on_, &QCheckBox::toggled, this, [this] { SelectStamp(Caller::kKeyColourBox); });
  // The slider takes the full path through SelectStamp as kControls, so a new size also reloads
  // the stamp and unticks the transparent colour.
  connect(size_, &QSlider::valueChanged, this, [this](int position) {
    ShowSize(position);
    SelectStamp(Caller::kControls);
  });
  connect(position_, &PositionPicture::CodeChosen, this, [this](int position) {
    position_text_->setText(PositionLabel(position));
    RefreshPreview();
  });
  // RefreshPreview reads these values afresh and hands them to DrawWatermark, so the stamp need
  // not be rendered again.
  for (QSpinBox* spin : {offset_x_, offset_y_, transparency_})
    connect(spin, &QSpinBox::valueChanged, this, &WatermarkDialog::RefreshPreview);
  connect(mode_, &QComboBox::currentIndexChanged, this, &WatermarkDialog::RefreshPreview);
  connect(transparency_on_, &QCheckBox::toggled, this, [this] {
    EnableTickedEffects();
    RefreshPreview();
  });
  for (QCheckBox* box : {rotate_on_, flip_on_, shadow_on_}) {
    connect(box, &QCheckBox::toggled, this, [this] {
      EnableTickedEffects();
      RebuildStamp();
    });
  }
  connect(rotation_, &QSpinBox::valueChanged, this, &WatermarkDialog::RebuildStamp);
  // The shadow mask does not depend on where the shadow falls.
  for (QSpinBox* spin : {shadow_x_, shadow_y_})
    connect(spin, &QSpinBox::valueChanged, this, &WatermarkDialog::RefreshPreview);
  connect(flip_kind_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // Switching between the two radio buttons sends this signal twice, once for the button going
    // off and once for the one going on. Acting only on the second rebuilds the stamp once.
    if (checked) RebuildStamp();
  });
  connect(shadow_panel_, &QPushButton::clicked, this, &WatermarkDialog::PickShadowColour);
  connect(advance_, &QPushButton::clicked, this, &WatermarkDialog::ToggleLayout);
  adjustSize();
}

// Starts from the settings the dialog was opened with, so that any field not set here passes
// through unchanged. The stamp index is a row of the dialog's own stamp list, which is why Run
// saves that list together with these settings.
WatermarkSettings WatermarkDialog::Settings() const {
  WatermarkSettings settings = opened_;
  settings.advanced = advanced_;
  settings.stamp_index = stamp_list_->currentRow();
  settings.attributes = Attributes();
  settings.effects = Effects();
  // The settings keep no transparent colour: the dialog opens with white, switched off.
  settings.effects.key_on = opened_.effects.key_on;
  settings.effects.key_colour = opened_.effects.key_colour;
  return settings;
}

// Needs a selected row, as at() throws for -1; accept keeps OK from closing the dialog without
// one. Unlike Settings, this carries the transparent colour as chosen in the dialog. The width is
// that of the full sample, not of the fitted preview.
WatermarkCommand WatermarkDialog::Command() const {
  return {{stamps_.at(stamp_list_->currentRow()), sample_width_, Effects()}, Attributes()};
}

// The dialog works on its own copy of the stamp list, so after a cancel neither the settings nor
// the list is changed, even if stamps were picked meanwhile, and the returned text is empty.
QString WatermarkDialog::Run(IniFile& settings, const QString& sample, QWidget* parent) {
  LineListFile list(StampListPath(settings));
  // A list that cannot be read shows no stamps and is not written over.
  LoadStampList(list);
  WatermarkDialog dialog(WatermarkSettings::Read(settings), list.lines(), LoadSample(sample),
                         parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  dialog.Settings().Write(settings);
  list.lines() = dialog.Stamps();
  list.Save();
  return QString::fromStdString(WriteWatermarkCommand(dialog.Command()));
}

// Without a selected stamp OK does nothing and the dialog stays open, which gives Command the
// valid row it relies on.
void WatermarkDialog::accept() {
  if (stamp_list_->currentRow() < 0) return;
  FramelessDialog::accept();
}

void WatermarkDialog::SelectStamp(Caller caller) {
  const int row = stamp_list_->currentRow();
  if (row < 0) return;
  const std::string& path = stamps_[row];
  // Loaded into a local first: if the file cannot be read, the previous stamp, its mask path, the
  // tick and the preview all stay as they were.
  Bitmap loaded;
  if (!LoadStampPicture(path, loaded)) return;
  stamp_picture_ = std::move(loaded);
  if (caller == Caller::kControls) {
    // Unticking with signals on would run the box's own handler, which calls SelectStamp again and
    // loads the same file a second time.
    const QSignalBlocker quiet(key_on_);
    key_on_->setChecked(false);
  }
  mask_path_ = StampMaskPath(path);
  RebuildStamp();
  ShowKeyColour();
}

// Adds a stamp from the file picker and selects it. The file is loaded once as a test before
// anything changes, so a picture that cannot be read never enters the list; a cancelled picker
// also changes nothing.
void WatermarkDialog::PickStamp() {
  const std::optional<QString> picked = PickFile(this);
  if (!picked) return;
  Bitmap loaded;
  if (!LoadStampPicture(picked->toStdString(), loaded)) return;
  key_colour_ = 0xFFFFFF;
  {
    const QSignalBlocker quiet(key_on_);
    key_on_->setChecked(false);
  }
  {
    // Selected once, below: a new entry on top moves the current row too.
    const QSignalBlocker quiet(stamp_list_);
    const std::size_t listed = stamps_.size();
    const int row = RememberStamp(stamps_, picked->toStdString());
    // An unchanged count is taken to mean that the path was listed already, and then only the
    // current row moves. With three stamps, a new path makes four and gets its item in the widget,
    // which keeps rows and stamps_ in step.
    if (stamps_.size() != listed) stamp_list_->insertItem(0, *picked);
    stamp_list_->setCurrentRow(row);
  }
  SelectStamp(Caller::kControls);
}

// Takes the clicked pixel as the transparent colour and ticks the box. It acts only while
// RebuildStamp has left picking allowed, that is, while the stamp has no alpha of its own. The
// colour is read from the full-size stamp rather than the fitted picture on screen, whose
// resampled pixels may hold mixed colours.
void WatermarkDialog::PickKeyColour(QPoint position) {
  if (!picking_key_colour_ || full_stamp_.stamp.empty()) return;
  key_colour_ = ColourFromRgb(PixelUnder(full_stamp_.stamp, position, stamp_view_->size()));
  {
    // Blocked because the box's handler would reload the stamp file, while a new colour only needs
    // the RebuildStamp below.
    const QSignalBlocker quiet(key_on_);
    key_on_->setChecked(true);
  }
  ShowKeyColour();
  RebuildStamp();
}

void WatermarkDialog::PickShadowColour() {
  const Rgb rgb = ResolveColour(shadow_colour_);
  const std::optional<QColor> picked = Boxes().PickColour(QColor(rgb.red, rgb.green, rgb.blue));
  if (!picked) return;
  shadow_colour_ = ColourFromRgb(Rgb{static_cast<std::uint8_t>(picked->red()),
                                     static_cast<std::uint8_t>(picked->green()),
                                     static_cast<std::uint8_t>(picked->blue())});
  // The new colour must already be stored here, since RebuildStamp reads it through Effects.
  ShowColourOn(shadow_panel_, shadow_colour_);
  RebuildStamp();
}

void WatermarkDialog::ShowSize(int position) {
  // The percent sign is added after the number is filled in, so the translated text holds only the
  // placeholder: 50 ends as "50%".
  size_text_->setText(tr("水印大小：%1").arg(SizeSliderPercent(position)) + "%");
}

// Flips between the simple and the advanced layout; the button names the layout a click leads to,
// not the one shown. Hiding the panel does not switch its effects off, because Effects reads the
// boxes without looking at advanced_.
void WatermarkDialog::ToggleLayout() {
  advanced_ = !advanced_;
  advance_->setText(advanced_ ? tr("简易") : tr("更多效果"));
  advance_->setToolTip(advanced_ ? tr("切换到简易设置") : tr("切换到高级设置，获得更多效果"));
  advanced_panel_->setVisible(advanced_);
  adjustSize();
}

// Greys out the amounts of effects that are not ticked. Their values are kept and still reported
// by Effects, so ticking a box again brings back the earlier amounts. It does not redraw; the
// handlers do that themselves.
void WatermarkDialog::EnableTickedEffects() {
  transparency_->setEnabled(transparency_on_->isChecked());
  rotation_->setEnabled(rotate_on_->isChecked());
  for (QAbstractButton* kind : flip_kind_->buttons()) kind->setEnabled(flip_on_->isChecked());
  for (QWidget* shadow : std::initializer_list<QWidget*>{shadow_x_, shadow_y_, shadow_panel_})
    shadow->setEnabled(shadow_on_->isChecked());
}

// Renders the loaded stamp twice: at full size for the stamp panel and for picking a colour, then
// from that at the preview's scale. Afterwards it sets the transparent colour controls by where
// the stamp's alpha came from, which is known only once BuildStamp has run. Before a first stamp
// is loaded it does nothing.
void WatermarkDialog::RebuildStamp() {
  if (stamp_picture_.empty()) return;
  const StampEffects effects = Effects();
  const int percent = Attributes().size_percent;
  const auto show = [](const std::string& text) {
    Boxes().ShowTitleBox(QString::fromStdString(text));
  };
  // The stamp panel shows the stamp without its shadow: only the preview lays one.
  StampEffects unshadowed = effects;
  unshadowed.shadow_on = false;
  BuildStamp(stamp_picture_, mask_path_, unshadowed, percent, show, full_stamp_);
  // Takes the effects as ticked, shadow included, unlike the call above.
  ScaleStampForPreview(full_stamp_, effects, PreviewScale(), preview_stamp_);
  const bool own_alpha = full_stamp_.alpha_source != StampAlphaSource::kTransparentColour;
  if (own_alpha) {
    // With signals on, unticking would enter SelectStamp and from there this method again, in the
    // middle of its work.
    const QSignalBlocker quiet(key_on_);
    key_on_->setChecked(false);
  }
  key_on_->setEnabled(!own_alpha);
  picking_key_colour_ = !own_alpha;
  // A copy goes to the view because fitting may shrink it, while PickKeyColour needs full_stamp_
  // at full size.
  ShowFitted(stamp_view_, full_stamp_.stamp.Clone());
  RefreshPreview();
}

// Starts from the clean sample each time, since drawing over the last result would pile one
// watermark on another. The drawing goes straight into the view's own bitmap, so the view has to
// be told afterwards. Attributes and Effects are the same values Command writes for the run, which
// is why the preview scale is passed along with them.
void WatermarkDialog::RefreshPreview() {
  Bitmap& picture = preview_->picture();
  CopyBitmap24(clean_preview_, picture);
  DrawWatermark(picture, preview_stamp_, Attributes(), Effects(), PreviewScale());
  preview_->RefreshPicture();
}

void WatermarkDialog::ShowKeyColour() {
  const Rgb rgb = ResolveColour(key_colour_);
  key_text_->setText(QStringLiteral("%1, %2, %3").arg(rgb.red).arg(rgb.green).arg(rgb.blue));
}

// Reads the controls as they stand, with amounts included even where their box is unticked, so
// users of the result must check the matching flag first. Designated initialisers have to follow
// the order in which StampEffects declares its fields.
StampEffects WatermarkDialog::Effects() const {
  return {.mode = mode_->currentIndex(),
          .transparency_on = transparency_on_->isChecked(),
          .transparency = transparency_->value(),
          .rotate_on = rotate_on_->isChecked(),
          .rotation = rotation_->value(),
          .flip_on = flip_on_->isChecked(),
          .flip_kind = flip_kind_->checkedId(),
          .shadow_on = shadow_on_->isChecked(),
          .shadow_x = shadow_x_->value(),
          .shadow_y = shadow_y_->value(),
          .shadow_colour = shadow_colour_,
          .key_on = key_on_->isChecked(),
          .key_colour = key_colour_};
}

StampAttributes WatermarkDialog::Attributes() const {
  return {.size_percent = SizeSliderPercent(size_->value()),
          .position = position_->code(),
          .offset_x = offset_x_->value(),
          .offset_y = offset_y_->value()};
}

double WatermarkDialog::PreviewScale() const {
  // A sample 2000 pixels wide shown 500 wide gives 0.25. The cast comes before the division, which
  // would otherwise be done in integers and give 0 here.
  return static_cast<double>(clean_preview_.width()) / sample_width_;
}

}  // namespace zelu::gui
