// The window's font: the Windows face names and the window font itself come out in one
// installed family with Chinese and Latin glyphs (the test main sets the fonts up).
#include "gui/app/fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace zelu::gui {
namespace {

TEST(WindowFonts, DescribedFacesAndTheWindowFontAreOneFamily) {
  if (!QFontDatabase::hasFamily("Noto Sans CJK SC")) GTEST_SKIP() << "install fonts-noto-cjk";
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Noto Sans CJK SC");
  for (const char* face : {"宋体", "SimSun", "黑体", "微软雅黑"})
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(face))).family(), "Noto Sans CJK SC") << face;
}

}  // namespace
}  // namespace zelu::gui
