/*
 * Pins the two mappings from a user's setting to an encoder parameter, both chosen by the path's
 * extension: LevelToParameter takes a level from 0 to 4, QualityToParameter a quality from 0 to
 * 100. For PNG they run in opposite directions, since a higher level gives a smaller number and a
 * higher quality a larger one.
 */
#include "engine/formats/quality_mapping.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zelu {
namespace {

TEST(LevelToParameter, TableByFormat) {
  struct Row {
    const char* path;
    std::array<int, 5> by_level;
    int out_of_range;  // for levels -1 and 5
  };
  // In every row the out-of-range result equals the one for level 3. Extensions match regardless
  // of case, and an unlisted or absent extension gives 85 at each level.
  const Row rows[] = {
      {"a.jpg", {50, 65, 75, 85, 95}, 85}, {"a.JPEG", {50, 65, 75, 85, 95}, 85},
      {"a.jp2", {50, 65, 75, 85, 95}, 85}, {"a.j2k", {50, 65, 75, 85, 95}, 85},
      {"a.png", {9, 7, 6, 4, 1}, 4},       {"a.tif", {1, 2, 4, 5, 0}, 5},
      {"a.tiff", {1, 2, 4, 5, 0}, 5},      {"a.dcx", {85, 85, 85, 85, 85}, 85},
      {"a.psd", {85, 85, 85, 85, 85}, 85}, {"noextension", {85, 85, 85, 85, 85}, 85},
  };
  for (const Row& row : rows) {
    for (int level = 0; level < 5; ++level)
      EXPECT_EQ(LevelToParameter(row.path, level), row.by_level[level]) << row.path << level;
    EXPECT_EQ(LevelToParameter(row.path, -1), row.out_of_range) << row.path;
    EXPECT_EQ(LevelToParameter(row.path, 5), row.out_of_range) << row.path;
  }
}

// These formats get the level back unchanged, even -1 and 7, with no clamping and no default.
TEST(LevelToParameter, LevelItselfForPaletteAndPlainFormats) {
  for (const char* path : {"a.bmp", "a.gif", "a.tga", "a.pcx", "a.pbm", "a.pgm", "a.ppm", "a.wbmp",
                           "a.wmf", "a.emf", "a.ico"}) {
    for (int level : {-1, 0, 1, 2, 3, 4, 7})
      EXPECT_EQ(LevelToParameter(path, level), level) << path;
  }
}

TEST(QualityToParameter, BandsByFormat) {
  struct Case {
    int quality;
    int jpeg;
    int png;
    int tiff;
    int other;
  };
  // PNG: R(Q x 9 / 100); 50 gives 4.5, the one tie, which goes to the even 4.
  const Case cases[] = {
      {0, 0, 0, 1, 0},     {5, 5, 0, 1, 0},   {6, 6, 1, 1, 0},   {20, 20, 2, 1, 0},
      {21, 21, 2, 2, 1},   {40, 40, 4, 2, 1}, {41, 41, 4, 4, 2}, {50, 50, 4, 4, 2},
      {51, 51, 5, 4, 2},   {70, 70, 6, 4, 2}, {71, 71, 6, 5, 3}, {85, 85, 8, 5, 3},
      {90, 90, 8, 5, 3},   {91, 91, 8, 5, 4}, {94, 94, 8, 5, 4}, {95, 95, 9, 0, 4},
      {100, 100, 9, 0, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QualityToParameter("a.jpg", c.quality), c.jpeg) << c.quality;
    EXPECT_EQ(QualityToParameter("a.jp2", c.quality), c.jpeg) << c.quality;
    EXPECT_EQ(QualityToParameter("a.png", c.quality), c.png) << c.quality;
    EXPECT_EQ(QualityToParameter("a.tif", c.quality), c.tiff) << c.quality;
    for (const char* other : {"a.bmp", "a.gif", "a.dcx", "a.psd"})
      EXPECT_EQ(QualityToParameter(other, c.quality), c.other) << other << c.quality;
  }
}

TEST(QualityToParameter, PngRoundsHalfToEven) {
  // Independent of the code: the exact value of Q x 9 / 100 and its nearest integer.
  for (int quality = 0; quality <= 100; ++quality) {
    const int hundredths = quality * 9;
    int expected = hundredths / 100;
    const int remainder = hundredths % 100;
    // Integer arithmetic keeps the tie exact: quality 50 gives 450, so 4 with remainder 50, and
    // the even 4 stays; quality 6 gives 54, which rounds up to 1.
    if (remainder > 50 || (remainder == 50 && expected % 2 == 1)) ++expected;
    EXPECT_EQ(QualityToParameter("x.png", quality), expected) << quality;
  }
}

}  // namespace
}  // namespace zelu
