// The frame every operation dialog shares: the caption strip's picture and label, drawn
// row for row at 1x and 2x, and Escape closing without accepting.
#include "gui/controls/frameless_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "gui/operations/compress/compress_dialog.h"

namespace zelu::gui {
namespace {

TEST(CaptionStrip, GreyShadesWhiteLinesAndACentredLabel) {
  // Rows 0-3 and 15-17 are shading, rows 4-14 grey 140 with white at the odd rows 5..13.
  const int expected[CaptionStrip::kHeight] = {220, 209, 184, 206, 140, 255, 140, 255, 140,
                                              255, 140, 255, 140, 255, 140, 220, 204, 178};
  const QImage picture = CaptionStrip::DefaultPicture();
  ASSERT_EQ(picture.size(), QSize(2, CaptionStrip::kHeight));
  for (int y = 0; y < CaptionStrip::kHeight; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(picture.pixel(x, y), qRgb(expected[y], expected[y], expected[y])) << y;

  CaptionStrip strip(QStringLiteral(" 批量处理 - 压缩 "));
  strip.resize(400, CaptionStrip::kHeight);
  strip.show();
  const auto* label = strip.findChild<QLabel*>("CaptionLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->y(), 2);
  EXPECT_EQ(label->x(), (400 - label->width()) / 2);
  strip.resize(300, CaptionStrip::kHeight);
  EXPECT_EQ(label->x(), (300 - label->width()) / 2);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(209, 209, 209));
  // The white lines run up to the caption, not through it.
  const QImage shot = strip.grab().toImage();
  EXPECT_EQ(shot.pixelColor(1, 5), QColor(255, 255, 255));
  EXPECT_EQ(shot.pixelColor(label->x() + 1, 5), QColor(140, 140, 140));
}

// The strip's grey at row y of its 18: four shading rows, grey 140 crossed by white lines
// at rows 5, 7, 9, 11 and 13, three shading rows.
int StripGrey(int y) {
  const int top[] = {220, 209, 184, 206};
  const int bottom[] = {220, 204, 178};
  if (y < 4) return top[y];
  if (y >= 15) return bottom[y - 15];
  return y % 2 == 1 ? 255 : 140;
}

// A real operation dialog drawn at device pixel ratio 1 and 2: every device row of the strip
// outside the label is its logical row's grey across the whole width, with no blend between
// rows.
TEST(CaptionStrip, EveryPixelOfADialogsStripIsTheDescribedGrey) {
  CompressDialog dialog(CompressSettings{});
  dialog.show();
  const CaptionStrip& strip = *dialog.caption();
  const auto& label = *strip.findChild<QLabel*>("CaptionLabel");
  const QRect area(strip.mapTo(&dialog, QPoint(0, 0)), strip.size());
  ASSERT_EQ(area.height(), 18);
  // Most of the strip lies outside the label.
  ASSERT_LT(label.width(), area.width() / 2);
  for (const int ratio : {1, 2}) {
    QPixmap drawn(dialog.size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::black);
    dialog.render(&drawn);
    const QImage shot = drawn.toImage();
    for (int y = 0; y < area.height() * ratio; ++y) {
      const int grey = StripGrey(y / ratio);
      for (int x = 0; x < area.width() * ratio; ++x) {
        const int logical_x = x / ratio;
        if (logical_x >= label.x() && logical_x < label.x() + label.width()) continue;
        const QColor seen = shot.pixelColor(area.x() * ratio + x, area.y() * ratio + y);
        if (seen != QColor(grey, grey, grey)) {
          ADD_FAILURE() << "ratio " << ratio << " at " << x << "," << y << ": " << seen.red() << ","
                        << seen.green() << "," << seen.blue() << " not " << grey;
          return;
        }
      }
    }
  }
}

TEST(FramelessDialog, EscapeRejects) {
  FramelessDialog dialog(QStringLiteral(" 批量处理 - 测试 "));
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  dialog.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

// A 1-pixel line in the strip's dark grey all round, the strip inside it.
TEST(FramelessDialog, AFrameLineInTheStripsDarkGrey) {
  FramelessDialog dialog(QStringLiteral(" 批量处理 - 测试 "));
  dialog.resize(300, 200);
  const QImage shot = dialog.grab().toImage();
  const QColor dark(140, 140, 140);
  for (const QPoint point : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 100), QPoint(299, 100),
                             QPoint(150, 199), QPoint(150, 0)})
    EXPECT_EQ(shot.pixelColor(point), dark) << point.x() << "," << point.y();
  // Row 0 of the strip (grey 220) lies just inside the line.
  EXPECT_EQ(shot.pixelColor(5, 1), QColor(220, 220, 220));
}

}  // namespace
}  // namespace zelu::gui
