// The size limit's boxes: "不超过 [KB] KB，超过自动", the lowest quality in the gap of its
// label and the note under them. The compress dialog and the size-limit page share it.
#pragma once

#include <QGroupBox>
#include <QSpinBox>

#include "engine/operations/compress/compress_command.h"

namespace zelu::gui {

class SizeLimitGroup : public QGroupBox {
  Q_OBJECT

 public:
  SizeLimitGroup(const SizeLimitCommand& limit, QWidget* parent);

  SizeLimitCommand Limit() const;

 private:
  QSpinBox* limit_kb_;
  QSpinBox* lowest_quality_;
};

}  // namespace zelu::gui
