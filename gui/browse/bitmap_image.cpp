#include "gui/browse/bitmap_image.h"

namespace zelu::gui {

QImage ImageView(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  // ARGB32 is B, G, R, A in memory on the little-endian machines this runs on.
  const QImage::Format format =
      bitmap.bits_per_pixel() == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
  return QImage(bitmap.data(), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.stride()), format);
}

QImage ToQImage(const Bitmap& bitmap) { return ImageView(bitmap).copy(); }

}  // namespace zelu::gui
