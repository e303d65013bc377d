// The sample picture the add-text and watermark dialogs preview on.
#pragma once

#include <QSize>
#include <QString>

#include "engine/core/bitmap.h"

namespace zelu::gui {

// The picture at path; a white picture of the screen's size when it cannot be read.
Bitmap LoadSample(const QString& path);

// sample scaled to fit panel less margin each way, never enlarged, proportions kept.
Bitmap FittedSample(const Bitmap& sample, QSize panel, int margin);

}  // namespace zelu::gui
