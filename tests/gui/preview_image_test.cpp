// The preview control: where it lays the picture out, the smooth copy it keeps between
// paints, and the blocks it draws for a strongly enlarged picture.
#include "gui/controls/preview_image.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "engine/imaging/resize_bilinear.h"

namespace zelu::gui {
namespace {

// Blue x, green y, red x + y (all modulo 256).
Bitmap Gradient(int width, int height) {
  // The step of three bytes per pixel relies on the two-argument constructor giving a 24-bit
  // bitmap. Neighbouring pixels always differ, so a picture drawn one column or row off fails a
  // colour comparison.
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* bgr = bitmap.row(y) + 3 * x;
      bgr[0] = static_cast<std::uint8_t>(x);
      bgr[1] = static_cast<std::uint8_t>(y);
      bgr[2] = static_cast<std::uint8_t>(x + y);
    }
  return bitmap;
}

// Rows store blue first while QColor takes red first, hence the reversed indices. The step comes
// from the bitmap, so this also reads a resized result whatever its depth.
QColor PixelOf(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* bgr = bitmap.row(y) + bitmap.bytes_per_pixel() * x;
  return QColor(bgr[2], bgr[1], bgr[0]);
}

// Each call paints the whole control anew, so it counts as a paint for the tests that watch
// scaled_copy_builds().
QColor Shown(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

TEST(PreviewImage, ANewControlIs105Square) {
  const PreviewImage image;
  EXPECT_EQ(image.size(), QSize(105, 105));
  EXPECT_TRUE(image.DestinationRect().isEmpty());
}

TEST(PreviewImage, DestinationRectangleFollowsTheLayoutProperties) {
  // All in a 100 x 80 control.
  const struct {
    const char* what;
    QSize picture;
    bool stretch, proportional, center;
    QRect expected;
  } cases[] = {
      {"own size", {40, 20}, false, false, false, {0, 0, 40, 20}},
      {"centred", {40, 20}, false, false, true, {30, 30, 40, 20}},
      {"stretched", {40, 20}, true, false, false, {0, 0, 100, 80}},
      {"stretched keeping the shape", {40, 20}, true, true, false, {0, 0, 100, 50}},
      {"that centred", {40, 20}, true, true, true, {0, 15, 100, 50}},
      {"proportional, small enough", {40, 20}, false, true, false, {0, 0, 40, 20}},
      {"proportional, too tall", {50, 200}, false, true, false, {0, 0, 20, 80}},
      {"proportional, too wide", {300, 100}, false, true, false, {0, 0, 100, 33}},
      // 100 / 1.2 = 83 rows do not fit: 80 rows and trunc(80 * 1.2) = 96 columns.
      {"landscape limited by the height", {120, 100}, true, true, false, {0, 0, 96, 80}},
  };
  // A fresh control per case keeps one case's properties out of the next. Centring halves the
  // spare room: (100 - 40) / 2 = 30 and (80 - 20) / 2 = 30. Keeping the shape of 50 x 200 in 80
  // rows leaves 80 * 50 / 200 = 20 columns, and 300 x 100 in 100 columns gives 33 rows, the
  // fraction dropped.
  for (const auto& c : cases) {
    PreviewImage image;
    image.resize(100, 80);
    image.SetPicture(Bitmap(c.picture.width(), c.picture.height()));
    image.SetStretch(c.stretch);
    image.SetProportional(c.proportional);
    image.SetCenter(c.center);
    EXPECT_EQ(image.DestinationRect(), c.expected) << c.what;
  }
}

TEST(PreviewImage, AutoSizeTakesThePictureSize) {
  PreviewImage image;
  // Set before the picture, so it is the arrival of the picture that must resize the control.
  image.SetAutoSize(true);
  image.SetPicture(Bitmap(30, 20));
  EXPECT_EQ(image.size(), QSize(30, 20));
}

TEST(PreviewImage, AShrunkPictureIsPaintedFromAKeptBilinearCopy) {
  const Bitmap picture = Gradient(800, 600);
  PreviewImage image;
  image.resize(400, 300);
  image.SetStretch(true);
  // The control gets its own clone; the original stays here as the source for the expected pixels.
  image.SetPicture(picture.Clone());

  Bitmap bilinear;
  ResizeBilinear(bilinear, picture, 400, 300);
  const QImage shot = image.grab().toImage();
  for (const QPoint at : {QPoint(0, 0), QPoint(123, 77), QPoint(399, 299)})
    EXPECT_EQ(shot.pixelColor(at), PixelOf(bilinear, at.x(), at.y())) << at.x();
  EXPECT_EQ(image.scaled_copy_builds(), 1);

  image.grab();
  EXPECT_EQ(image.scaled_copy_builds(), 1) << "a second paint reuses the copy";

  // Stretching without keeping the shape fills all 400 x 200, so the expected copy is squeezed to
  // exactly that size.
  image.resize(400, 200);
  ResizeBilinear(bilinear, picture, 400, 200);
  EXPECT_EQ(Shown(image, 200, 150), PixelOf(bilinear, 200, 150));
  EXPECT_EQ(image.scaled_copy_builds(), 2) << "a new size rebuilds it";

  // The 4:3 picture now takes 266 x 200 of the control. The counter is read after a grab because
  // the copy is built while painting.
  image.SetProportional(true);
  image.grab();
  EXPECT_EQ(image.scaled_copy_builds(), 3) << "a layout property invalidates it";

  // Size and layout are unchanged here, so only the refresh can cause this rebuild.
  image.RefreshPicture();
  image.grab();
  EXPECT_EQ(image.scaled_copy_builds(), 4) << "so does a refresh after a pixel change";
}

TEST(PreviewImage, OwnSizeAndStrongEnlargementDrawPicturePixels) {
  const Bitmap picture = Gradient(10, 10);
  PreviewImage image;
  image.SetPicture(picture.Clone());
  EXPECT_EQ(Shown(image, 7, 3), PixelOf(picture, 7, 3)) << "one to one";

  // Five times: each picture pixel is a 5 x 5 block.
  image.resize(50, 50);
  image.SetStretch(true);
  const QImage shot = image.grab().toImage();
  // A shown position divided by 5 gives the picture pixel: (4, 4) is the last corner of block (0,
  // 0), (5, 9) falls in (1, 1) and (49, 20) in (9, 4). Smoothing would blend colours at these
  // block edges.
  EXPECT_EQ(shot.pixelColor(4, 4), PixelOf(picture, 0, 0));
  EXPECT_EQ(shot.pixelColor(5, 9), PixelOf(picture, 1, 1));
  EXPECT_EQ(shot.pixelColor(49, 20), PixelOf(picture, 9, 4));
  EXPECT_EQ(image.scaled_copy_builds(), 0);
}

TEST(PreviewImage, AnEnlargedPictureScrolledAwayShowsTheColumnsInView) {
  // 250 x 40 at five times in a scroll box, scrolled by 1000 columns: the view's first
  // visible column is picture column 200.
  QScrollArea box;
  box.resize(200, 150);
  // The scroll area takes ownership in setWidget(), so the control is not deleted here.
  auto* image = new PreviewImage;
  image->SetStretch(true);
  image->SetPicture(Gradient(250, 40));
  image->resize(1250, 200);
  box.setWidget(image);
  box.show();
  // The box must be shown first so that the scroll range is laid out. With a view at most 200 wide
  // the range reaches at least 1050, so 1000 is not clamped.
  box.horizontalScrollBar()->setValue(1000);
  EXPECT_EQ(image->x(), -1000);
  const QImage shot = box.viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), PixelOf(image->picture(), 200, 0));
  // Column (1000 + 12) / 5 = 202 and row 7 / 5 = 1.
  EXPECT_EQ(shot.pixelColor(12, 7), PixelOf(image->picture(), 202, 1));
}

TEST(PreviewImage, TransparentLeavesTheBottomLeftColourOut) {
  Bitmap picture(2, 2);
  picture.Fill(0, 0, 255);
  picture.row(0)[0] = 255;  // the top-left pixel purple, the others red
  PreviewImage image;
  image.resize(2, 2);
  image.SetPicture(std::move(picture));
  image.SetTransparent(true);
  const QImage shot = image.grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(255, 0, 255));
  // The bottom-right pixel shares the bottom-left one's red, so it is left out by colour, not by
  // position, and the window background shows.
  EXPECT_EQ(shot.pixelColor(1, 1), image.palette().color(QPalette::Window));
}

}  // namespace
}  // namespace zelu::gui
