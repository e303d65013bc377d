// Engine bitmaps shown by Qt: BGR and BGRA rows, padded, read as the colours they hold.
#include "gui/browse/bitmap_image.h"

#include <gtest/gtest.h>

namespace zelu::gui {
namespace {

TEST(BitmapImage, TwentyFourBitRowsWithPadding) {
  // Width 3: 9 bytes of pixels in a 12-byte row.
  Bitmap bitmap(3, 2, 24);
  bitmap.row(1)[6] = 10;  // blue of (2, 1)
  bitmap.row(1)[7] = 20;
  bitmap.row(1)[8] = 30;
  const QImage image = ToQImage(bitmap);
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(2, 1), qRgb(30, 20, 10));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(BitmapImage, ThirtyTwoBitKeepsAlpha) {
  Bitmap bitmap(2, 1, 32);
  bitmap.Fill(10, 20, 30, 128);
  const QImage image = ToQImage(bitmap);
  EXPECT_EQ(image.pixel(1, 0), qRgba(30, 20, 10, 128));
}

TEST(BitmapImage, AnEmptyBitmapGivesANullImage) { EXPECT_TRUE(ToQImage(Bitmap()).isNull()); }

}  // namespace
}  // namespace zelu::gui
