// The list cells: a thumbnail read in device pixels lands in its cell one to one, centred.
#include "gui/browse/icon_list.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace zelu::gui {
namespace {

TEST(CentredIcon, PutsTheThumbnailsPixelsOneToOneInTheMiddleOfTheCell) {
  const QSize cell(100, 80);
  const struct {
    qreal ratio;
    QSize thumbnail;  // device pixels, smaller than the cell's
    QPoint corner;    // where it lands, in device pixels
  } cases[] = {
      {1, {60, 40}, {20, 20}},    // (100 - 60) / 2, (80 - 40) / 2
      {2, {160, 100}, {20, 30}},  // (200 - 160) / 2, (160 - 100) / 2
  };
  for (const auto& c : cases) {
    QImage thumbnail(c.thumbnail, QImage::Format_ARGB32);
    for (int y = 0; y < thumbnail.height(); ++y)
      for (int x = 0; x < thumbnail.width(); ++x) thumbnail.setPixel(x, y, qRgb(x, y, 200));
    const QImage drawn = CentredIcon(thumbnail, cell, c.ratio)
                             .pixmap(cell, c.ratio)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), cell * c.ratio) << c.ratio;
    int wrong = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
      for (int x = 0; x < thumbnail.width(); ++x)
        wrong += drawn.pixel(c.corner.x() + x, c.corner.y() + y) != thumbnail.pixel(x, y);
    EXPECT_EQ(wrong, 0) << c.ratio;
    // Around it the cell stays clear.
    EXPECT_EQ(qAlpha(drawn.pixel(c.corner.x() - 1, c.corner.y())), 0) << c.ratio;
    EXPECT_EQ(qAlpha(drawn.pixel(c.corner.x(), c.corner.y() - 1)), 0) << c.ratio;
  }
}

}  // namespace
}  // namespace zelu::gui
