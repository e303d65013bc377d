/*
 * Shows the picture twice, on the left zoomable and uncorrected, on the right fitted and
 * corrected. A press on the left view is mapped to a pixel of the full picture, whose colour
 * becomes reference_; SetReference then has ShowCorrected build the right view again from the
 * clean preview_. The RGB dialog feeds trial colours into the same ShowCorrected without touching
 * reference_. PickWhiteBalance wraps loading, the dialog and the returned colour text.
 */
#include "gui/operations/white_balance/white_balance_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/rounding.h"
#include "engine/formats/picture_loader.h"
#include "engine/imaging/reference_white_balance.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/operations/compress/size_fits.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"
#include "gui/operations/white_balance/rgb_adjust_dialog.h"

namespace zelu::gui {

namespace {

// Both boxes are square; the preview fits inside the result box's border.
constexpr int kBoxSide = 360;
constexpr int kPreviewMargin = 4;
// The two zoom factors are reciprocal, 1.2 * 5/6 = 1, so one step in and one step out return to
// the same size apart from rounding to whole pixels.
constexpr double kZoomIn = 1.2;
constexpr double kZoomOut = 5.0 / 6.0;
constexpr double kSmallestScale = 0.05;
constexpr double kLargestScale = 5.0;
// Doubles as the mark for "no reference yet", which ChosenColourText() compares against.
constexpr Rgb kNothingPicked{128, 128, 128};
constexpr int kPanelSide = 24;

// A picture coordinate from a view coordinate: the nearest pixel, kept inside the picture
// (a move with the button held can leave the view).
int PictureCoordinate(int view_coordinate, int view_length, int picture_length) {
  // In an enlarged view rounding alone can pass the last pixel: with 100 picture pixels shown 500
  // wide, view coordinate 499 gives 99.8, rounds to 100 and is clamped to 99. The view length must
  // not be zero, which ZoomSource sees to.
  const long long nearest =
      RoundHalfEven(static_cast<double>(picture_length) / view_length * view_coordinate);
  return static_cast<int>(std::clamp<long long>(nearest, 0, picture_length - 1));
}

QPoint PicturePoint(QPoint position, QSize view, const Bitmap& picture) {
  return {PictureCoordinate(position.x(), view.width(), picture.width()),
          PictureCoordinate(position.y(), view.height(), picture.height())};
}

// The bytes of a pixel lie in the order blue, green, red. The pixel is not checked against the
// bitmap here; the callers pass points that PicturePoint has already clamped.
Rgb PixelColour(const Bitmap& bitmap, QPoint pixel) {
  const std::uint8_t* bgr = bitmap.row(pixel.y()) + pixel.x() * bitmap.bytes_per_pixel();
  return Rgb{bgr[2], bgr[1], bgr[0]};
}

// The scroll area takes ownership of view. It is not set to resize its widget, so the view keeps
// the size given to it by resize(), which is what the zoom depends on.
QScrollArea* NewViewBox(const char* name, PreviewImage* view, QWidget* parent) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(name);
  box->setFixedSize(kBoxSide, kBoxSide);
  box->setAlignment(Qt::AlignCenter);
  box->setWidget(view);
  return box;
}

// Made without a parent: NewViewBox hands it to a scroll area, which then owns it. The size given
// is the view's on screen and may differ from the picture's.
PreviewImage* NewView(const char* name, Bitmap picture, QSize size) {
  auto* view = new PreviewImage;
  view->setObjectName(name);
  view->SetStretch(true);
  view->setCursor(Qt::CrossCursor);
  view->SetPicture(std::move(picture));
  view->resize(size);
  return view;
}

QFrame* NewColourPanel(const char* name, const QString& hint, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setFixedSize(kPanelSide, kPanelSide);
  panel->setAutoFillBackground(true);
  panel->setToolTip(hint);
  return panel;
}

// Changing the palette is enough because NewColourPanel turned on the automatic background fill,
// which paints with the Window colour.
void ShowColour(QFrame* panel, Rgb colour) {
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  panel->setPalette(palette);
}

QToolButton* NewZoomButton(const char* name, const QString& text, const QString& hint,
                           QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

}  // namespace

WhiteBalanceDialog::WhiteBalanceDialog(Bitmap picture, QWidget* parent)
    : FramelessDialog(tr("白平衡点点通"), parent),
      picture_(std::move(picture)),
      reference_(kNothingPicked) {
  // The room is 360 - 4 = 356 pixels each way. The fitted size serves as the size of preview_ and
  // as the opening size of both views.
  const TargetSize fit = LongSideFit(picture_.width(), picture_.height(), kBoxSide - kPreviewMargin,
                                     kBoxSide - kPreviewMargin)
                             .value();
  ScaleInto(picture_, preview_, fit.width, fit.height);
  const QSize preview_size(fit.width, fit.height);
  // The left view holds the picture at full size and only its widget is small, so zooming in
  // brings out real pixels. The right view gets a copy of preview_, because corrections overwrite
  // the view's own picture while preview_ has to stay clean.
  source_view_ = NewView("ImageSrc", picture_.Clone(), preview_size);
  result_view_ = NewView("ImageDes", preview_.Clone(), preview_size);
  QScrollArea* source_box = NewViewBox("ScrollBox1", source_view_, body());
  QScrollArea* result_box = NewViewBox("ScrollBox2", result_view_, body());
  source_point_ = NewLabel("Label1", QString(), body());
  result_point_ = NewLabel("Label2", QString(), body());
  colour_under_mouse_ = NewColourPanel("PanelMove", tr("鼠标所指的颜色"), body());
  reference_panel_ = NewColourPanel("PanelClick", tr("参考颜色"), body());
  ShowColour(colour_under_mouse_, reference_);
  ShowColour(reference_panel_, reference_);
  connect(source_view_, &PreviewImage::MouseMoved, this, &WhiteBalanceDialog::ShowSourcePoint);
  connect(source_view_, &PreviewImage::MousePressed, this, &WhiteBalanceDialog::PickSourcePoint);
  connect(result_view_, &PreviewImage::MouseMoved, this, &WhiteBalanceDialog::ShowResultPoint);

  auto* zoom_row = new QHBoxLayout;
  // Each scale is relative to the picture, not to the present view, and is worked out at the
  // click. For a picture 1000 wide shown at 356, "+" gives 356 * 1.2 / 1000 = 0.4272, a view 427
  // wide; "-" then leads back to 356. The fit button can read its scale from the result view
  // because that one is not resized after construction.
  const struct {
    const char* name;
    const char* text;
    QString hint;
    std::function<double()> scale;
  } zooms[] = {{"SpeedButton1", "+", tr("放大"),
                [this] { return source_view_->width() * kZoomIn / picture_.width(); }},
               {"SpeedButton2", "-", tr("缩小"),
                [this] { return source_view_->width() * kZoomOut / picture_.width(); }},
               {"SpeedButton3", "||", tr("自适应"),
                [this] { return static_cast<double>(result_view_->width()) / picture_.width(); }},
               {"SpeedButton4", "1:1", tr("原图大小"), [] { return 1.0; }}};
  for (const auto& zoom : zooms) {
    QToolButton* button = NewZoomButton(zoom.name, zoom.text, zoom.hint, body());
    // The function is copied into the connection, since the zooms array is gone once the
    // constructor returns.
    connect(button, &QToolButton::clicked, this,
            [this, scale = zoom.scale] { ZoomSource(scale()); });
    zoom_row->addWidget(button);
  }
  zoom_row->addStretch();

  auto* source_group = new QGroupBox(tr("原图"), body());
  source_group->setObjectName("GroupSource");
  auto* source_layout = new QVBoxLayout(source_group);
  source_layout->addLayout(zoom_row);
  source_layout->addWidget(source_box);
  source_layout->addWidget(source_point_);

  auto* result_group = new QGroupBox(tr("校正后效果"), body());
  result_group->setObjectName("GroupResult");
  auto* result_layout = new QVBoxLayout(result_group);
  // Level with the source box, whose zoom buttons stand above it.
  result_layout->addSpacing(zoom_row->sizeHint().height() + source_layout->spacing());
  result_layout->addWidget(result_box);
  result_layout->addWidget(result_point_);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(source_group);
  boxes->addWidget(result_group);

  auto* help = new QPushButton(tr("帮助(&H)"), body());
  help->setObjectName("BtnHelp");
  connect(help, &QPushButton::clicked, this, &WhiteBalanceDialog::ShowHelp);
  auto* adjust = new QPushButton(tr("RGB 校正"), body());
  adjust->setObjectName("BtnRGBAdj");
  connect(adjust, &QPushButton::clicked, this, &WhiteBalanceDialog::AdjustRgb);
  QHBoxLayout* buttons = NewOkCancelRow(this, body());
  buttons->insertWidget(0, colour_under_mouse_);
  buttons->insertWidget(1, reference_panel_);
  buttons->insertWidget(2, help);
  buttons->insertWidget(3, adjust);

  auto* layout = new QVBoxLayout(body());
  layout->addLayout(boxes);
  layout->addLayout(buttons);
  adjustSize();
}

QString WhiteBalanceDialog::ChosenColourText() const {
  // The comparison is by value, so a picked pixel of exactly 128, 128, 128 also counts as no
  // reference.
  if (reference_ == kNothingPicked) return {};
  return QString::fromStdString(FormatColourText(ColourFromRgb(reference_)));
}

QPoint WhiteBalanceDialog::SourcePixel(QPoint position) const {
  return PicturePoint(position, source_view_->size(), picture_);
}

QString WhiteBalanceDialog::PointText(QPoint pixel, Rgb colour) const {
  // The gaps are ideographic spaces, as the Chinese text has them.
  return tr("X：%1　Y：%2　 红：%3　绿：%4　蓝：%5")
      .arg(pixel.x())
      .arg(pixel.y())
      .arg(colour.red)
      .arg(colour.green)
      .arg(colour.blue);
}

// The colour comes from the full picture, so it is the exact pixel value whatever the zoom.
void WhiteBalanceDialog::ShowSourcePoint(QPoint position) {
  const QPoint pixel = SourcePixel(position);
  const Rgb colour = PixelColour(picture_, pixel);
  ShowColour(colour_under_mouse_, colour);
  source_point_->setText(PointText(pixel, colour));
}

// Reads the uncorrected picture, so a second pick does not depend on the correction made by the
// first.
void WhiteBalanceDialog::PickSourcePoint(QPoint position) {
  SetReference(PixelColour(picture_, SourcePixel(position)));
}

// The position is mapped twice: into the preview for the corrected colour, and into the full
// picture for the coordinates shown. With a picture 1000 wide and a view and preview of 356,
// position 178 reads preview pixel 178 but is reported as X 500, comparable with the left view's
// numbers.
void WhiteBalanceDialog::ShowResultPoint(QPoint position) {
  const QPoint preview_pixel = PicturePoint(position, result_view_->size(), preview_);
  result_point_->setText(PointText(PicturePoint(position, result_view_->size(), picture_),
                                   PixelColour(result_view_->picture(), preview_pixel)));
}

void WhiteBalanceDialog::ZoomSource(double scale) {
  // The limits keep repeated clicks between a twentieth and five times the picture's size.
  scale = std::clamp(scale, kSmallestScale, kLargestScale);
  // At least one pixel, so that a view position always maps back to the picture; the
  // scroll box centres a view smaller than itself.
  auto side = [scale](int picture_side) {
    // A side of 10 at scale 0.05 gives 0.5, which rounds half to even to 0 and is lifted to 1.
    return std::max(1, static_cast<int>(RoundHalfEven(picture_side * scale)));
  };
  source_view_->resize(side(picture_.width()), side(picture_.height()));
}

void WhiteBalanceDialog::ShowHelp() {
  Boxes().ShowInfo(
      tr("在原图上移动鼠标到一个应该是白色、灰色或黑色的位置，点击鼠标左键，\n\n"
         "观察右边校正后结果，效果理想后确定应用"));
}

// While the RGB dialog is open its bar moves only change the result view. OK makes the last colour
// the reference; Cancel draws the correction with the old reference again, as the trial colours
// have overwritten it.
void WhiteBalanceDialog::AdjustRgb() {
  RgbAdjustDialog adjust(reference_, this);
  connect(&adjust, &RgbAdjustDialog::ColourChanged, this, &WhiteBalanceDialog::ShowCorrected);
  if (adjust.exec() == QDialog::Accepted)
    SetReference(adjust.Colour());
  else
    ShowCorrected(reference_);
}

void WhiteBalanceDialog::SetReference(Rgb colour) {
  reference_ = colour;
  ShowColour(reference_panel_, colour);
  ShowCorrected(colour);
}

// Starts from the clean preview each time, otherwise every correction would be laid over the one
// before. The view's picture is changed in place, hence the explicit refresh at the end.
void WhiteBalanceDialog::ShowCorrected(Rgb colour) {
  CopyBitmap24(preview_, result_view_->picture());
  ReferenceWhiteBalance(result_view_->picture(), colour.red, colour.green, colour.blue);
  result_view_->RefreshPicture();
}

QString PickWhiteBalance(const QString& picture, QWidget* parent) {
  Bitmap loaded;
  if (!LoadPicture(loaded, picture.toStdString(), 1)) return {};
  WhiteBalanceDialog dialog(std::move(loaded), parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.ChosenColourText();
}

}  // namespace zelu::gui
