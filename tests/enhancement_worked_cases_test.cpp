// The worked cases of the enhancement and white-balance filters, each worked out by hand
// from the stated arithmetic. Filters with a batch code run through the code table, so
// the table's fixed arguments are checked with them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/imaging/auto_levels.h"
#include "engine/imaging/median_denoise.h"
#include "engine/imaging/reference_white_balance.h"
#include "engine/imaging/white_balance.h"
#include "engine/operations/enhance/enhancement_filters.h"
#include "enhance_pictures.h"

namespace zelu {
namespace {

using test::Bgr;
using test::ColourRule;
using test::Grey;

struct WorkedCase {
  std::string name;
  int width;
  int height;
  ColourRule before;
  std::function<bool(Bitmap&)> filter;
  bool reports_success;
  ColourRule after;
};

std::function<bool(Bitmap&)> Code(int code) {
  return [code](Bitmap& bitmap) {
    return RunEnhancementFilter(static_cast<OperationCode>(code), bitmap);
  };
}

// Pixels in a row, one value per column.
ColourRule Row(std::vector<Bgr> colours) {
  return [colours](int x, int) { return colours[x]; };
}
ColourRule GreyRow(std::vector<int> greys) {
  return [greys](int x, int) { return Grey(greys[x]); };
}
ColourRule Uniform(Bgr colour) {
  return [colour](int, int) { return colour; };
}
// The top ten rows in one colour, the rest in another.
ColourRule TopAndBottom(Bgr top, Bgr bottom) {
  return [top, bottom](int, int y) { return y < 10 ? top : bottom; };
}
// value on a background of grey 100 at the listed positions.
ColourRule Spots(std::vector<std::pair<int, int>> at, int value) {
  return [at, value](int x, int y) {
    for (const auto& [sx, sy] : at)
      if (sx == x && sy == y) return Grey(value);
    return Grey(100);
  };
}
// Uneven colours, the same for every call.
Bgr Scattered(int x, int y) {
  return {(x * 37 + y * 11) % 256, (x * 5 + y * 71 + 13) % 256, (x * 101 + y * 3 + 7) % 256};
}

const Bgr kDarkColour{40, 60, 80};
const Bgr kLightColour{140, 160, 200};

std::vector<WorkedCase> WorkedCases() {
  return {
      // Stretches: one colour, the cuts meet at the value, the curve's midpoint.
      {"AutoLevels uniform", 20, 20, Uniform({30, 100, 200}), Code(54), true, Uniform(Grey(127))},
      {"AutoContrast uniform: level 127, channels times 127/110", 20, 20, Uniform({30, 100, 200}),
       Code(57), true, Uniform({34, 115, 230})},
      // 400 pixels, threshold 1: cuts 50 and 150, slope 167772 above the middle 100.
      {"AutoContrast two greys", 20, 20, TopAndBottom(Grey(50), Grey(150)), Code(57), true,
       TopAndBottom(Grey(0), Grey(254))},
      {"AutoLevels two greys", 20, 20, TopAndBottom(Grey(50), Grey(150)), Code(54), true,
       TopAndBottom(Grey(0), Grey(254))},
      {"AutoContrast two colours", 20, 20, TopAndBottom(kDarkColour, kLightColour), Code(57), true,
       TopAndBottom(Grey(0), {215, 245, 255})},
      // 200 pixels: the threshold 0.5 rounds to 0, the cuts are 0 and 255.
      {"AutoContrast 200 pixels", 10, 20, TopAndBottom(kDarkColour, kLightColour), Code(57), true,
       TopAndBottom(kDarkColour, kLightColour)},
      {"AutoLevels 200 pixels", 10, 20, TopAndBottom(kDarkColour, kLightColour), Code(54), true,
       TopAndBottom(kDarkColour, kLightColour)},
      // Half black, half white: 255 x 0.5 = 127.5 goes to the even 128.
      {"ColorEqualize halves", 4, 2, GreyRow({0, 0, 255, 255}), Code(55), true,
       GreyRow({128, 128, 255, 255})},
      {"AutoFillLight halves", 4, 2, GreyRow({0, 0, 255, 255}), Code(51), true,
       GreyRow({16, 16, 255, 255})},
      {"BlackWhite white", 2, 2, Uniform(Grey(255)), Code(37), true, Uniform(Grey(254))},
      {"DigitalLight +10", 6, 1, GreyRow({0, 1, 42, 128, 213, 255}), Code(52), true,
       GreyRow({0, 1, 51, 134, 214, 255})},
      {"DigitalLight -10", 6, 1, GreyRow({0, 1, 42, 128, 213, 255}), Code(53), true,
       GreyRow({0, 1, 39, 122, 202, 255})},
      {"ExposureFix under-exposure with blend", 3, 1, GreyRow({0, 128, 255}), Code(34), true,
       GreyRow({0, 157, 251})},
      {"ExposureFix over-exposure with blend", 3, 1, GreyRow({0, 128, 255}), Code(35), true,
       GreyRow({0, 112, 251})},
      {"Vintage", 2, 1, GreyRow({128, 255}), Code(36), true,
       Row({{115, 152, 167}, {214, 234, 242}})},
      {"Defog 50", 6, 1, GreyRow({0, 64, 127, 128, 200, 255}), Code(33), true,
       GreyRow({0, 48, 127, 128, 216, 255})},
      {"Negative", 2, 1, Row({{0, 100, 255}, {1, 2, 3}}), Code(38), true,
       Row({{255, 155, 0}, {254, 253, 252}})},
      // MedianDenoise3 reaches every border pixel; a corner pixel fills three of its five
      // window places and so survives.
      {"MedianDenoise3 borders", 5, 5, Spots({{2, 0}, {0, 2}, {4, 4}}, 200),
       [](Bitmap& b) {
         MedianDenoise3(b, true);
         return true;
       },
       true, Spots({{4, 4}}, 200)},
      {"MedianDenoise5 keeps two border rows and columns", 6, 6,
       Spots({{1, 1}, {0, 3}, {2, 2}, {3, 5}}, 200),
       [](Bitmap& b) {
         MedianDenoise5(b, true);
         return true;
       },
       true, Spots({{1, 1}, {0, 3}, {3, 5}}, 200)},
      {"Denoise 799 wide uses the 3-pixel cross", 799, 5, Spots({{1, 2}}, 200), Code(32), true,
       Uniform(Grey(100))},
      {"Denoise 800 wide uses the 5-pixel cross", 800, 5, Spots({{1, 2}}, 200), Code(32), true,
       Spots({{1, 2}}, 200)},
      {"Denoise 800 high uses the 5-pixel cross", 5, 800, Spots({{2, 1}}, 200), Code(32), true,
       Spots({{2, 1}}, 200)},
      {"code 39 is no enhancement", 3, 3, Scattered, Code(39), false, Scattered},
      {"code 50 is no enhancement", 3, 3, Scattered, Code(50), false, Scattered},
      // White balance.
      {"ReferenceWhiteBalance grey 128 changes nothing", 16, 16, Scattered,
       [](Bitmap& b) {
         ReferenceWhiteBalance(b, 128, 128, 128);
         return true;
       },
       true, Scattered},
      // (180, 140, 30): level 116, target 128; red gain 46603 sends 180 to 127.
      {"ReferenceWhiteBalance default colour", 3, 1, Row({{30, 140, 180}, Grey(0), Grey(255)}),
       [](Bitmap& b) {
         ReferenceWhiteBalance(b, 180, 140, 30);
         return true;
       },
       true, Row({{127, 128, 127}, Grey(0), Grey(255)})},
      // Red 255 (level 170, target 128): red goes through the low piece, gain 32897.
      {"ReferenceWhiteBalance reference channel 255", 3, 1,
       Row({{128, 128, 0}, {128, 128, 100}, {128, 128, 255}}),
       [](Bitmap& b) {
         ReferenceWhiteBalance(b, 255, 128, 128);
         return true;
       },
       true, Row({{128, 128, 0}, {128, 128, 50}, {128, 128, 128}})},
      {"GrayWorldBalance fails on a channel that is 0 everywhere", 8, 8,
       [](int x, int y) {
         return Bgr{0, Scattered(x, y).green, Scattered(x, y).red};
       },
       GrayWorldBalance, false,
       [](int x, int y) {
         return Bgr{0, Scattered(x, y).green, Scattered(x, y).red};
       }},
      {"AutoWhiteBalance without bright pixels changes nothing", 8, 8,
       [](int x, int y) {
         return Bgr{x * 17, y * 19, 150 - x - y};
       },
       [](Bitmap& b) {
         AutoWhiteBalance(b);
         return true;
       },
       true,
       [](int x, int y) {
         return Bgr{x * 17, y * 19, 150 - x - y};
       }},
  };
}

TEST(EnhancementWorkedCases, GiveTheStatedBytes) {
  for (const WorkedCase& worked : WorkedCases()) {
    SCOPED_TRACE(worked.name);
    Bitmap bitmap = test::PictureOf(worked.width, worked.height, worked.before);
    EXPECT_EQ(worked.filter(bitmap), worked.reports_success);
    EXPECT_TRUE(
        testing::SamePixels(bitmap, test::PictureOf(worked.width, worked.height, worked.after)));
  }
}

}  // namespace
}  // namespace zelu
