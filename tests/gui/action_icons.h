// The check every action picture passes: drawn, not scaled up, at 32 and 64 pixels (1x and
// 2x), a tile with a white pictogram, and a disabled form in greys only.
#pragma once

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

namespace zelu::gui::test {

inline QImage IconPicture(const QIcon& icon, int side, qreal ratio, QIcon::Mode mode) {
  const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio, mode);
  EXPECT_EQ(pixmap.size(), QSize(side, side) * ratio) << "scaled, not drawn, at " << ratio;
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

inline void ExpectActionIcon(const QIcon& icon, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(icon.isNull());
  for (const qreal ratio : {1.0, 2.0}) {
    const QImage normal = IconPicture(icon, 32, ratio, QIcon::Normal);
    const QImage disabled = IconPicture(icon, 32, ratio, QIcon::Disabled);
    int opaque = 0;
    int white = 0;
    int coloured_when_disabled = 0;
    for (int y = 0; y < normal.height(); ++y) {
      for (int x = 0; x < normal.width(); ++x) {
        const QRgb pixel = normal.pixel(x, y);
        opaque += qAlpha(pixel) == 255;
        white += pixel == qRgba(255, 255, 255, 255);
        const QRgb grey = disabled.pixel(x, y);
        coloured_when_disabled +=
            qAlpha(grey) > 0 && (qRed(grey) != qGreen(grey) || qGreen(grey) != qBlue(grey));
      }
    }
    // The tile fills most of the square and the pictogram stands on it in white.
    EXPECT_GT(opaque, normal.width() * normal.height() / 2) << ratio;
    EXPECT_GT(white, 0) << ratio;
    EXPECT_EQ(coloured_when_disabled, 0) << ratio;
    EXPECT_NE(normal, disabled) << ratio;
  }
}

}  // namespace zelu::gui::test
