// The engine's bitmaps as Qt images, for showing them.
#pragma once

#include <QImage>

#include "engine/core/bitmap.h"

namespace zelu::gui {

// A copy of bitmap: 24-bit BGR rows or 32-bit BGRA rows, as the engine keeps them.
QImage ToQImage(const Bitmap& bitmap);

// The same image over bitmap's own memory, for drawing at once: valid only while bitmap
// is neither changed in size nor destroyed.
QImage ImageView(const Bitmap& bitmap);

}  // namespace zelu::gui
