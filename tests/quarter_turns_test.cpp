/*
 * Checks the in-place turns and mirrors of a bitmap against a table that tells, for each new
 * pixel, which old pixel it must come from. Numbered makes pictures whose pixels encode their own
 * position, so a misplaced pixel shows up as a wrong value. The other tests add fixed corners,
 * cycles that return to the start, 32-bit input and the empty bitmap.
 */
#include "engine/imaging/quarter_turns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zelu {
namespace {

// Every pixel distinct: blue = x, green = y, red = 100 + x + 10 * y.
Bitmap Numbered(int w, int h) {
  Bitmap bmp(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bmp.row(y)[3 * x] = static_cast<std::uint8_t>(x);
      bmp.row(y)[3 * x + 1] = static_cast<std::uint8_t>(y);
      // Staying below 10 columns keeps red distinct for each pixel, and the largest picture used,
      // 7 x 6, reaches 100 + 6 + 50 = 156, which still fits a byte.
      bmp.row(y)[3 * x + 2] = static_cast<std::uint8_t>(100 + x + 10 * y);
    }
  return bmp;
}

struct Point {
  int x, y;
};

struct TurnCase {
  std::string name;
  std::function<void(Bitmap&)> operation;
  // True for the quarter turns, where a w x h picture becomes h x w.
  bool swaps_sides;
  // Where new (x, y) is taken from in a w x h picture, as the table of mappings says.
  std::function<Point(int x, int y, int w, int h)> source;
};

const TurnCase kCases[] = {
    {"RotateLeft90", RotateLeft90, true,
     [](int x, int y, int w, int) {
       // w and h are the old sizes. In a 3 x 2 picture the new (0, 0) comes from (2, 0), the old
       // top-right.
       return Point{w - 1 - y, x};
     }},
    {"RotateRight90", RotateRight90, true,
     [](int x, int y, int, int h) {
       return Point{y, h - 1 - x};
     }},
    {"Rotate180", Rotate180, false,
     [](int x, int y, int w, int h) {
       return Point{w - 1 - x, h - 1 - y};
     }},
    {"MirrorLeftRight", MirrorLeftRight, false,
     [](int x, int y, int w, int) {
       return Point{w - 1 - x, y};
     }},
    {"FlipTopBottom", FlipTopBottom, false,
     [](int x, int y, int, int h) {
       return Point{x, h - 1 - y};
     }},
};

TEST(QuarterTurns, EveryPixelComesFromItsMappedPlace) {
  // Squares, single rows and columns, and odd and even sides, so that middle rows and columns and
  // non-square exchanges are all met.
  const Point sizes[] = {{3, 2}, {4, 3}, {5, 5}, {1, 1}, {1, 4}, {5, 1}, {7, 6}};
  for (const TurnCase& c : kCases) {
    for (const Point size : sizes) {
      SCOPED_TRACE(c.name + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
      const Bitmap before = Numbered(size.x, size.y);
      // The operation overwrites its argument, so the comparison needs an untouched original.
      Bitmap after = before.Clone();
      c.operation(after);
      // The sizes are asserted before the pixel loops because a wrong size would send the mapping
      // outside the old picture.
      ASSERT_EQ(after.width(), c.swaps_sides ? size.y : size.x);
      ASSERT_EQ(after.height(), c.swaps_sides ? size.x : size.y);
      ASSERT_EQ(after.bits_per_pixel(), 24);
      for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
          const Point from = c.source(x, y, size.x, size.y);
          for (int b = 0; b < 3; ++b)
            ASSERT_EQ(after.row(y)[3 * x + b], before.row(from.y)[3 * from.x + b])
                << "at " << x << "," << y;
        }
    }
  }
}

// Literal values here do not go through the mapping table, so an error shared by the table and the
// code would still show.
TEST(QuarterTurns, ThreeByTwoTurnsTakeTheRightCorner) {
  Bitmap left = Numbered(3, 2);
  RotateLeft90(left);
  ASSERT_EQ(left.width(), 2);
  ASSERT_EQ(left.height(), 3);
  // Old top-right pixel (2, 0) is the new top-left.
  EXPECT_EQ(left.row(0)[0], 2);
  EXPECT_EQ(left.row(0)[1], 0);

  Bitmap right = Numbered(3, 2);
  RotateRight90(right);
  // Old bottom-left pixel (0, 1) is the new top-left.
  EXPECT_EQ(right.row(0)[0], 0);
  EXPECT_EQ(right.row(0)[1], 1);
}

TEST(QuarterTurns, RepeatedTurnsGiveBackTheStartingBytes) {
  // A quarter turn needs four rounds to come back, a half turn or mirror two. The 5 x 3 picture
  // changes shape between quarter turns.
  const struct {
    std::function<void(Bitmap&)> operation;
    int times;
  } cycles[] = {{RotateLeft90, 4},
                {RotateRight90, 4},
                {Rotate180, 2},
                {MirrorLeftRight, 2},
                {FlipTopBottom, 2}};
  for (const auto& cycle : cycles) {
    const Bitmap start = Numbered(5, 3);
    Bitmap turned = start.Clone();
    for (int i = 0; i < cycle.times; ++i) cycle.operation(turned);
    ASSERT_EQ(turned.width(), 5);
    ASSERT_EQ(turned.height(), 3);
    // 15 is 5 pixels of 3 bytes; any row padding is left out of the comparison.
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < 15; ++i) ASSERT_EQ(turned.row(y)[i], start.row(y)[i]);
  }
}

// The fourth byte of each pixel, 4 and 8 here, must vanish, and the pixels must close up from 4
// bytes to 3.
TEST(QuarterTurns, ThirtyTwoBitInputComesBackAs24Bit) {
  for (const TurnCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Bitmap bmp(2, 1, 32);
    bmp.row(0)[0] = 1, bmp.row(0)[1] = 2, bmp.row(0)[2] = 3, bmp.row(0)[3] = 4;
    bmp.row(0)[4] = 5, bmp.row(0)[5] = 6, bmp.row(0)[6] = 7, bmp.row(0)[7] = 8;
    c.operation(bmp);
    ASSERT_EQ(bmp.bits_per_pixel(), 24);
    // Pixel (0, 0) before is found where the mapping sends it.
    bool found = false;
    for (int y = 0; y < bmp.height(); ++y)
      for (int x = 0; x < bmp.width(); ++x) {
        const Point from = c.source(x, y, 2, 1);
        // Old pixel 0 has blue 1 and red 3, old pixel 1 has blue 5 and red 7, so red is blue + 2
        // in both.
        const std::uint8_t expected_blue = from.x == 0 ? 1 : 5;
        EXPECT_EQ(bmp.row(y)[3 * x], expected_blue);
        EXPECT_EQ(bmp.row(y)[3 * x + 2], expected_blue + 2);
        found = found || from.x == 0;
      }
    // Without this, an operation that left no pixels would pass, since the loops would check
    // nothing.
    EXPECT_TRUE(found);
  }
}

TEST(QuarterTurns, EmptyBitmapStaysEmpty) {
  for (const TurnCase& c : kCases) {
    Bitmap empty;
    c.operation(empty);
    EXPECT_TRUE(empty.empty()) << c.name;
  }
}

}  // namespace
}  // namespace zelu
