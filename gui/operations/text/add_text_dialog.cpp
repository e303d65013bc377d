/*
 * Edits the text to be drawn on pictures and shows it at once on a sample. The controls hold the
 * current state, apart from the two colours, which live in members beside their swatches; Settings
 * gathers all of it, and Command turns that into the drawing command. A change in a control leads
 * to RefreshPreview, which copies the untouched sample clean_ over the shown picture and draws the
 * text on the copy. The constructor must therefore build the groups and load the sample before it
 * connects the signals and draws for the first time. Run writes the settings and returns the
 * command text only on OK.
 */
#include "gui/operations/text/add_text_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/imaging/resize_bilinear.h"
#include "engine/imaging/text/font_catalogue.h"
#include "engine/metadata/template_tokens.h"
#include "engine/operations/text/text_block.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/sample_picture.h"
#include "gui/controls/message_boxes.h"
#include "gui/operations/text/font_list.h"
#include "gui/rename/token_picker_dialog.h"

namespace zelu::gui {

namespace {

constexpr QSize kPanelSize(400, 300);
// The preview keeps clear of the panel's sunken border.
constexpr int kPanelMargin = 4;
// Shared by the horizontal and the vertical offset.
constexpr NumberRange kOffsetRange{-200, 500};
constexpr NumberRange kPercentRange{0, 100};
constexpr NumberRange kRotationRange{-360, 360};
constexpr NumberRange kShadowRange{-50, 50};
// Stands in for the default face where it is not installed.
constexpr const char* kStandInAlias = "sans-serif";
constexpr const char* kSizeChoices[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                        "20", "22", "24", "26", "28", "36", "48", "72"};
constexpr int kIconSide = 16;
constexpr QSize kSwatchSize(32, 14);

QToolButton* NewToggle(const char* name, const QString& text, const QString& hint, bool checked,
                       QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(true);
  button->setChecked(checked);
  return button;
}

// Lines of text as the alignment sets them: rows for 0..2, columns read from the left (3)
// or from the right (4), the first column marked.
QIcon AlignmentIcon(int align) {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 2));
  // Line lengths in pixels, uneven so that the side they are aligned to can be seen.
  constexpr int kLengths[] = {14, 9, 12, 7};
  for (int i = 0; i < 4; ++i) {
    const int length = kLengths[i];
    // The four lines lie at 2, 6, 10 and 14 across the 16-pixel icon.
    const int across = 2 + i * 4;
    if (align <= 2) {
      // The 9-pixel line starts at 1 when left-aligned, at (16 - 9) / 2 = 3 when centred and at 16
      // - 1 - 9 = 6 when right-aligned.
      const int left = align == 0   ? 1
                       : align == 1 ? (kIconSide - length) / 2
                                    : kIconSide - 1 - length;
      painter.drawLine(left, across, left + length, across);
    } else {
      // From the right, x runs 14, 10, 6, 2, so the first and longest column stands at the right
      // edge.
      const int x = align == 3 ? across : kIconSide - across;
      painter.drawLine(x, 1, x, 1 + length);
    }
  }
  if (align > 2) {
    // The x of the column drawn for i = 0 above, 2 or 14; the red stroke covers only its top.
    const int first = align == 3 ? 2 : kIconSide - 2;
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(first, 1, first, 4);
  }
  return QIcon(pixmap);
}

QToolButton* NewColourPanel(const char* name, QWidget* parent) {
  auto* panel = new QToolButton(parent);
  panel->setObjectName(name);
  panel->setIconSize(kSwatchSize);
  return panel;
}

// The colour as a swatch with a dark edge, so that white shows on a light dialog too.
void ShowColour(QToolButton* panel, ColourValue colour) {
  const Rgb rgb = ResolveColour(colour);
  QPixmap swatch(kSwatchSize);
  swatch.fill(QColor(rgb.red, rgb.green, rgb.blue));
  QPainter painter(&swatch);
  painter.setPen(Qt::darkGray);
  // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height, so 31
  // by 13 puts the edge just inside the 32 by 14 swatch.
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  panel->setIcon(QIcon(swatch));
}

}  // namespace

AddTextDialog::AddTextDialog(const TextSettings& settings, const QString& sample, QWidget* parent)
    : FramelessDialog(tr(" 批量添加文字 "), parent),
      opened_(settings),
      sample_path_(sample.toStdString()),
      sample_name_(std::filesystem::path(sample_path_).stem().string()),
      font_colour_(settings.font_colour),
      shadow_colour_(settings.shadow_colour),
      template_(new QPlainTextEdit(QString::fromStdString(settings.template_text), body())),
      position_(new PositionPicture(settings.position, body())),
      position_label_(NewLabel("lblPos", PositionLabel(settings.position), body())),
      offset_x_(NewSpinBox("SpinOffsetX", kOffsetRange, settings.offset_x, body())),
      offset_y_(NewSpinBox("SpinOffsetY", kOffsetRange, settings.offset_y, body())),
      font_name_(new QComboBox(body())),
      font_size_(new QComboBox(body())),
      bold_(NewToggle("tBtnBold", tr("B"), tr("粗体"), settings.bold, body())),
      italic_(NewToggle("tBtnItalic", tr("I"), tr("斜体"), settings.italic, body())),
      underline_(NewToggle("tBtnUnderLine", tr("U"), tr("下划线"), settings.underline, body())),
      strike_out_(NewToggle("tBtnStrikeOut", tr("S"), tr("删除线"), settings.strike_out, body())),
      alignments_(new QButtonGroup(this)),
      font_colour_panel_(NewColourPanel("PanelFontColor", body())),
      smooth_(NewCheckBox("cbSmooth", tr("平滑文字"), settings.smooth, body())),
      transparency_on_(NewCheckBox("cbTransparency", tr("透明"), settings.transparency_on, body())),
      transparency_(
          NewSpinBox("SpinCalTransparency", kPercentRange, settings.transparency, body())),
      rotate_on_(NewCheckBox("cbRotate", tr("旋转"), settings.rotate_on, body())),
      rotation_(NewSpinBox("SpinRotateDegree", kRotationRange, settings.rotation, body())),
      hollow_(NewCheckBox("cbCenterBlank", tr("空心字"), settings.hollow, body())),
      shadow_(NewCheckBox("cbShadow", tr("阴影"), settings.shadow, body())),
      shadow_x_(NewSpinBox("SpinShadowOfsX", kShadowRange, settings.shadow_x, body())),
      shadow_y_(NewSpinBox("SpinShadowOfsY", kShadowRange, settings.shadow_y, body())),
      shadow_colour_panel_(NewColourPanel("PanelShadowColor", body())),
      preview_(new PreviewImage) {
  setWindowTitle(tr("批量添加文字"));
  auto* controls = new QVBoxLayout;
  controls->addWidget(NewTextGroup(), 1);
  controls->addWidget(NewFontGroup(settings));
  controls->addWidget(NewPositionGroup());
  controls->addWidget(NewEffectsGroup());
  auto* columns = new QHBoxLayout;
  columns->addLayout(controls, 1);
  columns->addWidget(NewPreviewPanel(sample), 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(body());
  layout->addLayout(columns);
  layout->addLayout(NewOkCancelRow(this, body()));
  // Connected only now, so that filling the boxes above does not draw previews before the sample
  // is loaded. The call after it draws the opening state, which no signal has announced.
  RefreshOnEveryChange();
  RefreshPreview();
  adjustSize();
}

QWidget* AddTextDialog::NewPreviewPanel(const QString& sample) {
  // The sample fitted into the panel, never enlarged, centred.
  const Bitmap loaded = LoadSample(sample);
  // The width of the picture as loaded, taken before it is fitted into the panel; Command passes
  // this one on, not the width of the preview.
  sample_width_ = loaded.width();
  clean_ = FittedSample(loaded, kPanelSize, kPanelMargin);
  auto* panel = new QFrame(body());
  panel->setObjectName("PanelPreview");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedSize(kPanelSize);
  preview_->setObjectName("ImagePreview");
  preview_->setParent(panel);
  // The panel has no layout for the preview, so its place is set by hand. This must follow
  // setFixedSize, which gives the panel its final 400 by 300.
  preview_->setGeometry(panel->rect());
  preview_->SetCenter(true);
  // The preview gets a copy of its own: RefreshPreview draws into the preview's picture, and
  // clean_ must stay without text.
  preview_->SetPicture(clean_.Clone());
  return panel;
}

QGroupBox* AddTextDialog::NewTextGroup() {
  template_->setObjectName("MemoTemplate");
  // Keys reach the edit itself but mouse events go to its viewport, so eventFilter has to be
  // installed on both to follow the caret.
  template_->installEventFilter(this);
  template_->viewport()->installEventFilter(this);
  auto* insert = new QPushButton(tr("插入内容"), body());
  insert->setObjectName("BtnInsertMeta");
  connect(insert, &QPushButton::clicked, this, &AddTextDialog::InsertToken);
  auto* group = new QGroupBox(tr("文字内容"), body());
  group->setObjectName("GroupText");
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(template_);
  layout->addLayout(NewRow({insert}));
  return group;
}

QGroupBox* AddTextDialog::NewFontGroup(const TextSettings& settings) {
  font_name_->setObjectName("cbFontName");
  const QStringList fonts = SystemFontEntries();
  font_name_->addItems(fonts);
  // FontIndexIn takes standard strings, in the same order as the box, so that the index it returns
  // fits the box.
  std::vector<std::string> font_names;
  for (const QString& font : fonts) font_names.push_back(font.toStdString());
  font_name_->setCurrentIndex(settings.FontIndexIn(font_names, MatchedFamily(kStandInAlias)));
  font_size_->setObjectName("cbFontSize");
  font_size_->setEditable(true);
  font_size_->setMinimumContentsLength(4);
  for (const char* size : kSizeChoices) font_size_->addItem(QString::fromLatin1(size));
  // Must follow the filling of the list: the first item added to an empty editable box becomes its
  // text, and "8" would replace the stored size.
  font_size_->setEditText(QString::fromStdString(settings.font_size));
  // Only digits and minus signs can be typed, but an empty text, "-" or "12-" still gets through,
  // so the change handler checks for a number again.
  font_size_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), font_size_));

  // Each style button shows its caption in its own style.
  const struct {
    QToolButton* button;
    // A pointer to the QFont setter, so that one loop can serve the four styles.
    void (QFont::*set)(bool);
  } styles[] = {{bold_, &QFont::setBold},
                {italic_, &QFont::setItalic},
                {underline_, &QFont::setUnderline},
                {strike_out_, &QFont::setStrikeOut}};
  auto* style_row = new QHBoxLayout;
  for (const auto& style : styles) {
    // A changed copy set back on the button; the button's other font properties are kept.
    QFont font = style.button->font();
    (font.*style.set)(true);
    style.button->setFont(font);
    style_row->addWidget(style.button);
  }
  style_row->addSpacing(8);
  const struct {
    const char* name;
    QString hint;
  } alignments[] = {{"tBtnAlignLeft", tr("左对齐")},
                    {"tBtnAlignCenter", tr("居中对齐")},
                    {"tBtnAlignRight", tr("右对齐")},
                    {"tBtnAlignVLeft", tr("竖排，从左起")},
                    {"tBtnAlignVRight", tr("竖排，从右起")}};
  // The position in the table is the alignment's value: it is the button's id, picks the icon and
  // is what Settings reads back through checkedId. Reordering the rows would change the meaning of
  // stored settings.
  for (int align = 0; align < static_cast<int>(std::size(alignments)); ++align) {
    QToolButton* button = NewToggle(alignments[align].name, {}, alignments[align].hint,
                                    align == settings.align, body());
    button->setIcon(AlignmentIcon(align));
    alignments_->addButton(button, align);
    style_row->addWidget(button);
  }
  style_row->addSpacing(8);
  style_row->addWidget(NewLabel("lblFontColor", tr("颜色"), body()));
  style_row->addWidget(font_colour_panel_);
  style_row->addStretch();
  ShowColour(font_colour_panel_, font_colour_);

  auto* group = new QGroupBox(tr("字体"), body());
  group->setObjectName("GroupFont");
  auto* layout = new QVBoxLayout(group);
  auto* face_row = new QHBoxLayout;
  face_row->addWidget(font_name_, 1);
  face_row->addWidget(NewLabel("lblFontSize", tr("字号"), body()));
  face_row->addWidget(font_size_);
  layout->addLayout(face_row);
  layout->addLayout(style_row);
  return group;
}

QGroupBox* AddTextDialog::NewPositionGroup() {
  position_->setObjectName("ImgPos");
  // Room for the longest label, so that a click does not shift the offsets.
  int label_width = 0;
  // Measures the labels of all nine positions, codes 0 to 8, in the label's own font.
  for (int code = 0; code < 9; ++code)
    label_width = std::max(label_width,
                           position_label_->fontMetrics().horizontalAdvance(PositionLabel(code)));
  position_label_->setMinimumWidth(label_width);
  auto* group = new QGroupBox(tr("位置"), body());
  group->setObjectName("GroupPosition");
  auto* layout = new QGridLayout(group);
  // The picture and its label span both rows, beside the two offsets stacked at the right.
  layout->addWidget(position_, 0, 0, 2, 1);
  layout->addWidget(position_label_, 0, 1, 2, 1);
  layout->addWidget(NewLabel("lblOffsetX", tr("水平偏移"), body()), 0, 2);
  layout->addWidget(offset_x_, 0, 3);
  layout->addWidget(NewLabel("lblOffsetY", tr("垂直偏移"), body()), 1, 2);
  layout->addWidget(offset_y_, 1, 3);
  layout->setColumnStretch(1, 1);
  return group;
}

QGroupBox* AddTextDialog::NewEffectsGroup() {
  shadow_x_->setToolTip(tr("阴影水平偏移"));
  shadow_y_->setToolTip(tr("阴影垂直偏移"));
  ShowColour(shadow_colour_panel_, shadow_colour_);
  // No signal is connected yet, so the amounts are enabled or greyed here to match the stored
  // ticks.
  EnableEffectAmounts();
  auto* group = new QGroupBox(tr("效果"), body());
  group->setObjectName("GroupEffects");
  auto* layout = new QGridLayout(group);
  layout->addWidget(smooth_, 0, 0);
  layout->addWidget(hollow_, 0, 1);
  layout->addWidget(transparency_on_, 1, 0);
  layout->addLayout(NewRow({transparency_, new QLabel(QStringLiteral("%"), body())}), 1, 1);
  layout->addWidget(rotate_on_, 2, 0);
  layout->addLayout(NewRow({rotation_, NewLabel("lblDegree", tr("度"), body())}), 2, 1);
  layout->addWidget(shadow_, 3, 0);
  layout->addLayout(NewRow({shadow_x_, shadow_y_, shadow_colour_panel_}), 3, 1);
  layout->setColumnStretch(1, 1);
  return group;
}

// Ties the controls to the preview. Most go straight to RefreshPreview; those that must first
// update a label, a swatch or the enabled state go through a step of their own.
void AddTextDialog::RefreshOnEveryChange() {
  connect(template_, &QPlainTextEdit::textChanged, this, &AddTextDialog::RefreshPreview);
  connect(position_, &PositionPicture::CodeChosen, this, &AddTextDialog::ShowPosition);
  connect(font_name_, &QComboBox::currentIndexChanged, this, &AddTextDialog::RefreshPreview);
  // While a size is being typed the text may be empty or a lone minus sign; the preview then keeps
  // its last picture until the text is a number. Picking a size from the list changes the edit
  // text too and also arrives here.
  connect(font_size_, &QComboBox::editTextChanged, this, [this](const QString& size) {
    bool number = false;
    size.toInt(&number);
    if (number) RefreshPreview();
  });
  for (QToolButton* toggle : {bold_, italic_, underline_, strike_out_})
    connect(toggle, &QToolButton::toggled, this, &AddTextDialog::RefreshPreview);
  // Changing the alignment toggles two buttons, the old one off and the new one on; acting on the
  // one switched on draws once instead of twice.
  connect(alignments_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) RefreshPreview();
  });
  // Smoothing and hollow letters have no amount of their own, but share the handler as the extra
  // call changes nothing for them.
  for (QCheckBox* box : {smooth_, transparency_on_, rotate_on_, hollow_, shadow_})
    connect(box, &QCheckBox::toggled, this, [this] {
      EnableEffectAmounts();
      RefreshPreview();
    });
  for (QSpinBox* spin : {offset_x_, offset_y_, transparency_, rotation_, shadow_x_, shadow_y_})
    connect(spin, &QSpinBox::valueChanged, this, &AddTextDialog::RefreshPreview);
  // The member is passed by reference, so PickColour stores the new colour in font_colour_ itself;
  // the shadow's panel does the same with its own.
  connect(font_colour_panel_, &QToolButton::clicked, this,
          [this] { PickColour(font_colour_, font_colour_panel_); });
  connect(shadow_colour_panel_, &QToolButton::clicked, this,
          [this] { PickColour(shadow_colour_, shadow_colour_panel_); });
}

TextSettings AddTextDialog::Settings() const {
  // Starts from the opened settings, so a field without a control here keeps the value it was read
  // with.
  TextSettings settings = opened_;
  settings.template_text = template_->toPlainText().toStdString();
  settings.position = position_->code();
  settings.offset_x = offset_x_->value();
  settings.offset_y = offset_y_->value();
  // An index into the fonts listed on this machine, not a name; Command therefore takes the name
  // from the box.
  settings.font_index = font_name_->currentIndex();
  settings.bold = bold_->isChecked();
  settings.italic = italic_->isChecked();
  settings.font_size = font_size_->currentText().toStdString();
  settings.align = alignments_->checkedId();
  settings.font_colour = font_colour_;
  settings.smooth = smooth_->isChecked();
  settings.transparency_on = transparency_on_->isChecked();
  // Amounts are read even while their box is unticked and they are greyed, so a stored value is
  // still there when the effect is turned on again.
  settings.transparency = transparency_->value();
  settings.rotate_on = rotate_on_->isChecked();
  settings.rotation = rotation_->value();
  settings.underline = underline_->isChecked();
  settings.strike_out = strike_out_->isChecked();
  settings.hollow = hollow_->isChecked();
  settings.shadow = shadow_->isChecked();
  settings.shadow_x = shadow_x_->value();
  settings.shadow_y = shadow_y_->value();
  settings.shadow_colour = shadow_colour_;
  return settings;
}

// Used for both the preview and the final command text, so what is shown and what is run come from
// the same state of the controls.
TextCommand AddTextDialog::Command() const {
  return TextCommandFrom(Settings(), font_name_->currentText().toStdString(), sample_width_);
}

QString AddTextDialog::Run(IniFile& settings, const QString& sample, QWidget* parent) {
  AddTextDialog dialog(TextSettings::Read(settings), sample, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  // The controls outlive exec, so they can still be read after the window has closed. Writing
  // comes only after the test for OK, and a cancel leaves the settings untouched.
  dialog.Settings().Write(settings);
  return QString::fromStdString(WriteTextCommand(dialog.Command()));
}

// Remembers where the caret or selection stands after each key or mouse release, for InsertToken.
// The filter only watches: the event goes on to the base class and then to the widget as usual.
bool AddTextDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) {
    const QTextCursor cursor = template_->textCursor();
    // selectionStart is the lower end whichever way the user dragged: from 4 back to 1 gives a
    // caret_ of 1 and a length of 3. Without a selection the length is 0.
    caret_ = cursor.selectionStart();
    selection_length_ = cursor.selectionEnd() - cursor.selectionStart();
  }
  return FramelessDialog::eventFilter(watched, event);
}

void AddTextDialog::RefreshPreview() {
  const TextCommand command = Command();
  // The tokens read the sample's file: only a changed template is expanded again.
  if (command.text != expanded_template_) {
    expanded_template_ = command.text;
    // Kept with the template it came from, so that moving an offset or changing a colour does not
    // read the file again.
    expanded_text_ = ExpandTemplateTokens(command.text, sample_path_, sample_name_, 1, 2, &clean_);
  }
  Bitmap& shown = preview_->picture();
  // Starts from the bare sample each time; otherwise each new text would be drawn over the one
  // before.
  CopyBitmap24(clean_, shown);
  // A text that cannot be built (a size beyond the pixel limit) leaves the sample bare.
  DrawTextBlock(shown, command, expanded_text_);
  preview_->RefreshPicture();
}

// The label is set from the code in the signal, while the preview takes the position from the
// picture control through Settings.
void AddTextDialog::ShowPosition(int code) {
  position_label_->setText(PositionLabel(code));
  RefreshPreview();
}

// Puts the picked token at the remembered place, replacing what was selected there. An empty token
// means nothing was picked and leaves the text alone.
void AddTextDialog::InsertToken() {
  const QString token = PickToken(this);
  if (token.isEmpty()) return;
  // The remembered place may lie beyond a text changed since.
  const int end = template_->document()->characterCount() - 1;
  QTextCursor cursor(template_->document());
  cursor.setPosition(std::min(caret_, end));
  // Moves the cursor but not its anchor, which selects the remembered range. With a caret_ of 10,
  // a length of 2 and only 4 characters left, both ends become 4 and the token is simply appended.
  cursor.setPosition(std::min(caret_ + selection_length_, end), QTextCursor::KeepAnchor);
  // Changing the text sends textChanged, so the preview follows without a call here.
  cursor.insertText(token);
  template_->setTextCursor(cursor);
  // The place is now just after the token, with nothing selected, so a second token inserted at
  // once follows the first instead of replacing it.
  caret_ = cursor.position();
  selection_length_ = 0;
}

// colour must be the member that belongs to panel, since Settings reads the member and never the
// swatch.
void AddTextDialog::PickColour(ColourValue& colour, QToolButton* panel) {
  const Rgb shown = ResolveColour(colour);
  // The picker opens on the present colour; when it gives none, the colour, swatch and preview
  // stay as they are.
  const std::optional<QColor> chosen =
      Boxes().PickColour(QColor(shown.red, shown.green, shown.blue));
  if (!chosen) return;
  // The chosen channels are between 0 and 255, so the casts lose nothing. The swatch and the
  // preview are then updated from the stored colour.
  colour = ColourFromRgb(Rgb{static_cast<std::uint8_t>(chosen->red()),
                             static_cast<std::uint8_t>(chosen->green()),
                             static_cast<std::uint8_t>(chosen->blue())});
  ShowColour(panel, colour);
  RefreshPreview();
}

// Greys the amounts of effects that are off. It reads the boxes afresh, so it can be called at any
// time and in any order with their signals.
void AddTextDialog::EnableEffectAmounts() {
  transparency_->setEnabled(transparency_on_->isChecked());
  rotation_->setEnabled(rotate_on_->isChecked());
  // The list's type is spelled out because the spin boxes and the colour button have different
  // pointer types, from which no common one would be deduced.
  for (QWidget* shadow_part :
       std::initializer_list<QWidget*>{shadow_x_, shadow_y_, shadow_colour_panel_})
    shadow_part->setEnabled(shadow_->isChecked());
}

}  // namespace zelu::gui
