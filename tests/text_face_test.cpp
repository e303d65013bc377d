#include "engine/imaging/text/text_face.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/imaging/text/font_catalogue.h"

namespace zelu {
namespace {

FontSettings Font(const std::string& name, int pixels) {
  FontSettings settings;
  settings.name = name;
  settings.pixel_height = pixels;
  return settings;
}

Bitmap White(int width, int height) {
  Bitmap canvas(width, height);
  canvas.Fill(255, 255, 255);
  return canvas;
}

// Pixels darker than white in rows [top, bottom).
int InkIn(const Bitmap& canvas, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < canvas.width(); ++x) count += canvas.row(y)[3 * x] < 255;
  return count;
}

TEST(PixelsForPoints, NinetySixDotsPerInch) {
  const struct {
    int points, pixels;
  } cases[] = {{24, 32}, {9, 12}, {10, 13}, {11, 15}, {36, 48}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(PixelsForPoints(c.points), c.pixels) << c.points;
}

TEST(FontCatalogue, UsualSubstitutesAndChineseNames) {
  for (const char* name : {"Microsoft Sans Serif", "宋体", "SimSun", "DejaVu Sans", ""}) {
    const auto faces = ResolveFaces(name, false, false);
    ASSERT_GT(faces->size(), 0) << name;
    // The same request shares one list.
    EXPECT_EQ(ResolveFaces(name, false, false).get(), faces.get());
  }
  // Chinese face names prefer a face that has Chinese glyphs of its own.
  EXPECT_TRUE(ResolveFaces("宋体", false, false)->Covers(0, U'批'));
  EXPECT_TRUE(ResolveFaces("SimSun", false, false)->Covers(0, U'批'));
  EXPECT_TRUE(ResolveFaces("Microsoft Sans Serif", false, false)->Covers(0, U'A'));
}

TEST(TextFace, ChineseAndLatinGlyphsWhateverTheFace) {
  for (const char* name : {"Microsoft Sans Serif", "宋体", "DejaVu Sans", "No Such Face"}) {
    TextFace face(Font(name, 32));
    EXPECT_TRUE(face.HasGlyph(U'批')) << name;
    EXPECT_TRUE(face.HasGlyph(U'A')) << name;
    EXPECT_TRUE(face.HasGlyph(0x3000)) << name;  // the padding of vertical text
    // Every character is drawn: ink inside the line box for each of them.
    for (const char* text : {"批", "A"}) {
      Bitmap canvas = White(80, face.line_height());
      face.DrawLine(canvas, 4, 0, text, 0, 0);
      EXPECT_GT(InkIn(canvas, 0, canvas.height()), 20) << name << " " << text;
    }
  }
}

TEST(TextFace, MetricsGrowWithTextSizeAndWeight) {
  TextFace small(Font("DejaVu Sans", 16));
  TextFace large(Font("DejaVu Sans", 48));
  // The line box holds the em square and more, in proportion to the size.
  EXPECT_GE(small.line_height(), 16);
  EXPECT_LT(small.line_height(), 32);
  EXPECT_GE(large.line_height(), 3 * small.line_height() - 3);
  EXPECT_LE(large.line_height(), 3 * small.line_height() + 3);
  EXPECT_GT(large.ascent(), 0);
  EXPECT_LT(large.ascent(), large.line_height());

  EXPECT_EQ(large.TextWidth(""), 0);
  EXPECT_GT(large.TextWidth("A"), 0);
  EXPECT_GT(large.TextWidth("AB"), large.TextWidth("A"));
  EXPECT_GT(large.TextWidth("批量"), large.TextWidth("批"));
  EXPECT_GT(large.TextWidth(" A"), large.TextWidth("A"));
  EXPECT_GE(large.TextWidth("Zelu"), 3 * small.TextWidth("Zelu") - 4);

  for (const char* name : {"DejaVu Sans", "宋体"}) {
    FontSettings bold = Font(name, 32);
    bold.bold = true;
    TextFace regular_face(Font(name, 32));
    TextFace bold_face(bold);
    EXPECT_GE(bold_face.TextWidth("Zelu 批量"), regular_face.TextWidth("Zelu 批量")) << name;
  }
}

TEST(TextFace, UnderlineAndStrikeOutAddBarsAcrossTheLine) {
  FontSettings settings = Font("DejaVu Sans", 40);
  TextFace plain(settings);
  const int width = plain.TextWidth("xx");
  const auto draw = [&](bool underline, bool strike_out) {
    FontSettings styled = settings;
    styled.underline = underline;
    styled.strike_out = strike_out;
    TextFace face(styled);
    Bitmap canvas = White(width + 20, face.line_height());
    face.DrawLine(canvas, 10, 0, "xx", 0, 0);
    return canvas;
  };
  const Bitmap none = draw(false, false);
  const Bitmap underlined = draw(true, false);
  const Bitmap struck = draw(false, true);
  const int baseline = plain.ascent();
  // "x" has no descender: only the underline puts ink below the baseline.
  EXPECT_EQ(InkIn(none, baseline + 1, none.height()), 0);
  EXPECT_GE(InkIn(underlined, baseline + 1, none.height()), width - 2);
  // The strike-out goes through the middle of the letters; above and below nothing new.
  EXPECT_GT(InkIn(struck, 0, baseline), InkIn(none, 0, baseline) + width / 4);
  EXPECT_EQ(InkIn(struck, baseline + 1, none.height()), 0);
}

TEST(TextFace, HollowGlyphsAreStrokedWithThePen) {
  // The full block U+2588 fills its cell: filled it is dark in the middle; stroked with a
  // 6-pixel round pen only a band about 6 pixels wide around its edge is dark.
  TextFace face(Font("DejaVu Sans", 120));
  const int width = face.TextWidth("█");
  const auto draw = [&](int pen) {
    Bitmap canvas = White(width + 40, face.line_height() + 20);
    face.DrawLine(canvas, 20, 10, "█", 0, pen);
    return canvas;
  };
  const Bitmap filled = draw(0);
  const Bitmap hollow = draw(6);
  const int mid_y = 10 + face.ascent() / 2;
  const int mid_x = 20 + width / 2;
  EXPECT_EQ(filled.row(mid_y)[3 * mid_x], 0);
  EXPECT_EQ(hollow.row(mid_y)[3 * mid_x], 255);
  // Along the middle row, the left edge's band: dark samples in a row.
  int band = 0;
  for (int x = 0; x < mid_x; ++x) band += hollow.row(mid_y)[3 * x] < 128;
  EXPECT_GE(band, 5);
  EXPECT_LE(band, 7);
}

}  // namespace
}  // namespace zelu
