/*
 * Builds the two number boxes of the size limit and reads them back as a SizeLimitCommand. The
 * second box sits inside a sentence: NewGapLabel lays it over a run of blanks in the label's own
 * text, measured in the label's font.
 */
#include "gui/operations/compress/size_limit_group.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/controls/dialog_controls.h"

namespace zelu::gui {

namespace {

// The gap in the label's text is where the lowest-quality box sits.
constexpr const char* kLowestQualityGap = "                ";

// The label with the gap in its text and box laid over the gap.
QLabel* NewGapLabel(const QString& prefix, QSpinBox* box, QWidget* parent) {
  const QString gap = QString::fromUtf8(kLowestQualityGap);
  auto* label = new QLabel(prefix + gap + ")", parent);
  auto* over = new QHBoxLayout(label);
  // The left margin is the width of the text before the gap, which puts the box exactly where the
  // blanks begin; the box then gets the width of the blanks, so it covers neither the words nor
  // the closing bracket.
  over->setContentsMargins(label->fontMetrics().horizontalAdvance(prefix), 0, 0, 0);
  over->addWidget(box);
  over->addStretch();
  box->setFixedWidth(label->fontMetrics().horizontalAdvance(gap));
  // A QLabel works out its size from its text and not from a layout placed on it, so without this
  // the taller box could be cut off.
  label->setMinimumHeight(box->sizeHint().height());
  return label;
}

}  // namespace

SizeLimitGroup::SizeLimitGroup(const SizeLimitCommand& limit, QWidget* parent)
    : QGroupBox(parent),
      limit_kb_(NewSpinBox("SpinLimitSize", kLimitKbRange, limit.limit_kb, this)),
      lowest_quality_(
          NewSpinBox("SpinLimitQty", kLowestQualityRange, limit.lowest_quality, this)) {
  // The arrows move in fives, but a value in between can still be typed.
  lowest_quality_->setSingleStep(5);
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(new QLabel(tr("不超过"), this));
  size_row->addWidget(limit_kb_);
  size_row->addWidget(new QLabel(tr("KB，超过自动"), this));
  size_row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(size_row);
  layout->addWidget(NewGapLabel(tr("降低保存质量(不低于"), lowest_quality_, this));
  layout->addWidget(new QLabel(tr("降质量仍超过限制将减小分辨率"), this));
}

SizeLimitCommand SizeLimitGroup::Limit() const {
  return {.limit_kb = limit_kb_->value(), .lowest_quality = lowest_quality_->value()};
}

}  // namespace zelu::gui
