/*
 * Checks the palettes a GIF can be written with and the Stucki dithering that maps pixels onto
 * them. SystemPalette20 and WebPalette216 are fixed, OptimisedColours picks colours from the
 * picture within a budget, and GifPaletteFor chooses or joins these by a number. DitherStucki then
 * returns one palette index per pixel, row by row. It is compared with a slow, plain
 * implementation kept in this test.
 */
#include "engine/formats/gif_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "engine/formats/stucki_dither.h"

namespace zelu {
namespace {

using Colours = std::vector<PaletteColour>;

// Gives colours an order by red, then green, then blue, for the set and the sort below.
std::tuple<int, int, int> Key(const PaletteColour& c) { return {c.red, c.green, c.blue}; }

// Takes red, green, blue but stores blue first, which is the bitmap's byte order.
void SetPixel(Bitmap& bitmap, int x, int y, int red, int green, int blue) {
  std::uint8_t* p = bitmap.row(y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(blue);
  p[1] = static_cast<std::uint8_t>(green);
  p[2] = static_cast<std::uint8_t>(red);
}

// A 16 x 8 gradient: red across, green down, blue against red.
Bitmap Gradient() {
  // The factors keep all channels within a byte: red ends at 255, green at 252 and blue at 60.
  Bitmap bitmap(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) SetPixel(bitmap, x, y, x * 17, y * 36, 255 - x * 13);
  return bitmap;
}

// Stucki error diffusion written out plainly: a full-size array of accumulated
// weight x error per channel, the nearest colour by exhaustive search.
std::vector<std::uint8_t> ReferenceStucki(const Bitmap& bitmap, const Colours& palette) {
  const int w = bitmap.width();
  const int h = bitmap.height();
  // Holds sums not yet divided, so the rounding happens once per pixel and not once per neighbour.
  std::vector<int> carried(static_cast<std::size_t>(w) * h * 3, 0);
  std::vector<std::uint8_t> result;
  // The weights add up to 42, the divisor used below. The zeros stand for pixels already done and
  // the current one.
  const int weights[3][5] = {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = bitmap.row(y) + 3 * x;
      int value[3];
      const int source[3] = {p[2], p[1], p[0]};
      // The division truncates toward zero: an error of -100 passed to the right with weight 8
      // gives -800 / 42 = -19. Clamping follows before the colour search.
      for (int c = 0; c < 3; ++c)
        value[c] = std::clamp(source[c] + carried[(y * w + x) * 3 + c] / 42, 0, 255);
      int best = 0;
      long best_distance = -1;
      for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const long dr = value[0] - palette[i].red;
        const long dg = value[1] - palette[i].green;
        const long db = value[2] - palette[i].blue;
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index on a tie. DitherStucki must settle ties
        // alike, since indexes are compared.
        if (best_distance < 0 || distance < best_distance) {
          best_distance = distance;
          best = i;
        }
      }
      result.push_back(static_cast<std::uint8_t>(best));
      // The error is taken from the clamped value, so what clamping cut off is not passed on.
      const int error[3] = {value[0] - palette[best].red, value[1] - palette[best].green,
                            value[2] - palette[best].blue};
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int tx = x + dx;
          const int ty = y + dy;
          // Shares falling outside the picture are dropped, not spread over the other neighbours.
          // Rows above cannot occur because dy starts at 0.
          if (tx < 0 || tx >= w || ty >= h) continue;
          for (int c = 0; c < 3; ++c)
            carried[(ty * w + tx) * 3 + c] += weights[dy][dx + 2] * error[c];
        }
      }
    }
  }
  return result;
}

TEST(GifPalette, SystemPaletteHoldsTheVgaColoursAndTheFourReserved) {
  const Colours palette = SystemPalette20();
  ASSERT_EQ(palette.size(), 20u);
  std::set<std::tuple<int, int, int>> colours;
  for (const PaletteColour& c : palette) colours.insert(Key(c));
  // Twenty entries that are all different, so the palette has no duplicates.
  EXPECT_EQ(colours.size(), 20u);
  // The 16 VGA colours: every mix of 0 and 128 (light grey 192 instead of 128-grey-white),
  // every mix of 0 and 255, and dark grey.
  for (int mix = 0; mix < 8; ++mix) {
    const int r = (mix & 4) ? 1 : 0, g = (mix & 2) ? 1 : 0, b = (mix & 1) ? 1 : 0;
    EXPECT_TRUE(colours.count({255 * r, 255 * g, 255 * b})) << mix;
    // Mix 7 would be 128 in all channels, which the list below covers. The mixes give 14 different
    // colours, black being shared, and the six below complete the 20.
    if (mix != 7) {
      EXPECT_TRUE(colours.count({128 * r, 128 * g, 128 * b})) << mix;
    }
  }
  for (auto reserved :
       {std::tuple{192, 192, 192}, std::tuple{128, 128, 128}, std::tuple{192, 220, 192},
        std::tuple{166, 202, 240}, std::tuple{255, 251, 240}, std::tuple{160, 160, 164}})
    EXPECT_TRUE(colours.count(reserved));
}

TEST(GifPalette, WebPaletteIsEveryMixOfSixLevels) {
  const Colours palette = WebPalette216();
  ASSERT_EQ(palette.size(), 216u);
  for (int i = 0; i < 216; ++i) {
    // The index is 36 x red + 6 x green + blue in levels of 51. Index 100 splits into 2, 4 and 4,
    // so the colour is 102, 204, 204.
    EXPECT_EQ(palette[i].red, 51 * (i / 36)) << i;
    EXPECT_EQ(palette[i].green, 51 * (i / 6 % 6)) << i;
    EXPECT_EQ(palette[i].blue, 51 * (i % 6)) << i;
  }
}

TEST(GifPalette, FewColoursAreTakenExactlyAndSortedWithoutTheFixedOnes) {
  Bitmap bitmap(4, 2);
  const int colours[8][3] = {{9, 9, 9},       {255, 0, 0}, {1, 2, 3}, {9, 9, 9},
                             {255, 255, 255}, {1, 2, 3},   {0, 7, 0}, {255, 0, 0}};
  for (int i = 0; i < 8; ++i)
    SetPixel(bitmap, i % 4, i / 4, colours[i][0], colours[i][1], colours[i][2]);

  // The eight pixels hold five different colours, well under the budget, so they come back
  // unchanged and sorted.
  const Colours all = OptimisedColours(bitmap, 256, {});
  const Colours expected_all = {{0, 7, 0}, {1, 2, 3}, {9, 9, 9}, {255, 0, 0}, {255, 255, 255}};
  EXPECT_EQ(all, expected_all);

  // Red and white are in the system palette.
  const Colours extra = OptimisedColours(bitmap, 236, SystemPalette20());
  const Colours expected_extra = {{0, 7, 0}, {1, 2, 3}, {9, 9, 9}};
  EXPECT_EQ(extra, expected_extra);

  // The fixed 20 come first, followed by the three extra colours.
  const Colours with_system = GifPaletteFor(bitmap, 3);
  ASSERT_EQ(with_system.size(), 23u);
  EXPECT_TRUE(std::equal(with_system.begin(), with_system.begin() + 20, SystemPalette20().begin()));
  EXPECT_TRUE(std::equal(with_system.begin() + 20, with_system.end(), expected_extra.begin()));
}

TEST(GifPalette, MedianCutTakesTheMeanOfEachCluster) {
  // Two clusters of 8 colours each, in separate 5-bit cells, and a box budget of two.
  Bitmap bitmap(8, 4);
  long sums[2][3] = {};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The upper two rows form one cluster and the lower two the other, 16 pixels each. All 32
      // colours differ, so a budget of two forces averaging.
      const int cluster = y / 2;
      const int red = cluster == 0 ? 8 + x : 200 + x;
      const int green = cluster == 0 ? 16 + (y & 1) : 48 + (y & 1);
      const int blue = cluster == 0 ? 100 : 31 + x % 3;
      SetPixel(bitmap, x, y, red, green, blue);
      sums[cluster][0] += red;
      sums[cluster][1] += green;
      sums[cluster][2] += blue;
    }
  }
  auto mean = [](long sum) {  // 16 pixels a cluster; a half goes to the even neighbour
    // The first cluster's red sums to 184, or 11.5, and the odd 11 goes up to 12. Its green of
    // 16.5 stays at the even 16.
    long q = sum / 16, twice_r = 2 * (sum % 16);
    return static_cast<std::uint8_t>(q + ((twice_r > 16 || (twice_r == 16 && q % 2)) ? 1 : 0));
  };
  Colours expected;
  for (auto& s : sums) expected.push_back({mean(s[0]), mean(s[1]), mean(s[2])});
  Colours colours = OptimisedColours(bitmap, 2, {});
  // Sorting makes the test independent of the order in which the boxes come out. The expected
  // means are already in ascending order.
  std::sort(colours.begin(), colours.end(),
            [](const auto& a, const auto& b) { return Key(a) < Key(b); });
  EXPECT_EQ(colours, expected);
}

TEST(GifPalette, ManyColoursFillTheBudget) {
  Bitmap bitmap(64, 64);
  // Red and green encode x and y, so all 4096 pixels differ and the budget is certain to be
  // exceeded.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) SetPixel(bitmap, x, y, x * 4, y * 4, (x * y) & 255);
  EXPECT_EQ(GifPaletteFor(bitmap, 2).size(), 256u);
  // Kind 7 keeps the system colours in front and fills the other 236 places from the picture.
  const Colours with_system = GifPaletteFor(bitmap, 7);
  EXPECT_EQ(with_system.size(), 256u);
  EXPECT_TRUE(std::equal(with_system.begin(), with_system.begin() + 20, SystemPalette20().begin()));
  EXPECT_EQ(GifPaletteFor(bitmap, 0), SystemPalette20());
  EXPECT_EQ(GifPaletteFor(bitmap, 1), WebPalette216());
}

TEST(StuckiDither, GradientMatchesThePlainDiffusion) {
  const Bitmap gradient = Gradient();
  // The two-colour palette leaves large errors nearly everywhere, which puts the spreading and
  // clamping to a harder test than the finer palettes do.
  for (const Colours& palette :
       {SystemPalette20(), WebPalette216(), Colours{{0, 0, 0}, {255, 255, 255}}}) {
    EXPECT_EQ(DitherStucki(gradient, palette), ReferenceStucki(gradient, palette))
        << palette.size() << " colours";
  }
}

TEST(StuckiDither, ColoursOfThePaletteStayExact) {
  Bitmap bitmap(5, 3);
  const Colours palette = WebPalette216();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // The index runs from 0 to 178 without repeating. As the pixel matches its entry exactly,
      // the error is zero and nothing spreads to the neighbours.
      const PaletteColour& c = palette[(x * 41 + y * 7) % 216];
      SetPixel(bitmap, x, y, c.red, c.green, c.blue);
    }
  // The web palette has no duplicate colours, so each pixel can come back with its own index and
  // no other.
  const std::vector<std::uint8_t> indexes = DitherStucki(bitmap, palette);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(indexes[y * 5 + x], (x * 41 + y * 7) % 216);
}

}  // namespace
}  // namespace zelu
