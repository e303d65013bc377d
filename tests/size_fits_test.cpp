#include "engine/operations/compress/size_fits.h"

#include <gtest/gtest.h>

#include "engine/core/command_text.h"
#include "engine/operations/compress/compress_executor.h"

namespace zelu {
namespace {

TEST(SizeFits, LongSideNeverEnlarges) {
  struct Case {
    int w, h, a, b;
    TargetSize expected;
  } cases[] = {
      {3000, 2000, 640, 640, {640, 427}},  // 640 * 2000 / 3000 = 426.67
      {2000, 3000, 640, 640, {427, 640}},
      {600, 400, 800, 800, {600, 400}},  // smaller than the box: unchanged
      {800, 800, 800, 800, {800, 800}},
      {5, 2, 4, 4, {4, 2}},     // 4 * 2 / 5 = 1.6
      {3, 1, 2, 2, {2, 1}},     // 2 * 1 / 3 = 0.67
      {4, 3, 2, 2, {2, 2}},     // 2 * 3 / 4 = 1.5: a half goes to the even 2
      {4, 5, 2, 2, {2, 2}},     // 2 * 4 / 5 = 1.6
      {8, 6, 3, 3, {3, 2}},     // 3 * 6 / 8 = 2.25
      {10, 6, 5, 5, {5, 3}},    // 5 * 6 / 10 = 3 exactly
      {6, 10, 100, 3, {2, 3}},  // box wider: 3 * 6 / 10 = 1.8
      {10, 2, 5, 100, {5, 1}},  // box taller: 5 * 2 / 10 = 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(LongSideFit(c.w, c.h, c.a, c.b), c.expected) << c.w << "x" << c.h;
  EXPECT_FALSE(LongSideFit(10, 0, 5, 5).has_value());
}

TEST(SizeFits, ShortSideScalesBothWays) {
  struct Case {
    int w, h, n;
    TargetSize expected;
  } cases[] = {
      {600, 400, 800, {1200, 800}},  // enlarges: the short side becomes 800
      {3000, 2000, 800, {1200, 800}},
      {2000, 3000, 800, {800, 1200}},
      {7, 4, 2, {4, 2}},  // 2 * 7 / 4 = 3.5: a half goes to the even 4
      {5, 4, 2, {2, 2}},  // 2 * 5 / 4 = 2.5: to the even 2
      {500, 500, 100, {100, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortSideFit(c.w, c.h, c.n, c.n), c.expected) << c.w << "x" << c.h;
  EXPECT_FALSE(ShortSideFit(10, 0, 5, 5).has_value());
  EXPECT_FALSE(ShortSideFit(0, 10, 5, 5).has_value());
}

TEST(ResizeRequest, ReadsSizeAndPx) {
  struct Case {
    const char* command;
    bool runs;
    int mode, number, second;
  } cases[] = {
      {"t=1,Size=0,px=800/0", true, 0, 800, 0},     {"t=1,Size=0,px=800/3", true, 0, 800, 3},
      {"t=1,Size=1,px=50", true, 1, 50, 0},         {"t=1,Size=2,px=1024/768", true, 2, 1024, 768},
      {"t=1,Size=2,px=1024/~5", true, 2, 1024, -5},  // "~" is a minus sign after "/"
      {"t=1,Size=0,px=800", false, 0, 0, 0},         // no "/": N is 0
      {"t=1,Size=0,px=0/0", false, 0, 0, 0},        {"t=1,Size=1,px=0", false, 0, 0, 0},
      {"t=1,Size=1,px=abc", false, 0, 0, 0},        {"t=1,Size=0,px=x/0", false, 0, 0, 0},
      {"t=1,Size=0,px=800/x", true, 0, 800, 0},  // a bad side reads as 0
      {"t=1,Size=5,px=800/0", false, 0, 0, 0},   // no such mode
  };
  for (const Case& c : cases) {
    const ResizeRequest request = ReadCompressCommand(OperationCommand(c.command)).size;
    ASSERT_EQ(request.resizes(), c.runs) << c.command;
    if (!request.resizes()) continue;
    EXPECT_EQ(request.mode, c.mode) << c.command;
    EXPECT_EQ(request.number, c.number) << c.command;
    EXPECT_EQ(request.second, c.second) << c.command;
  }
  EXPECT_THROW(ReadCompressCommand(OperationCommand("t=1,px=800/0")), CommandValueError);
  EXPECT_THROW(ReadCompressCommand(OperationCommand("t=1,Size=a,px=800/0")), CommandValueError);
}

TEST(ResizeRequest, TargetBySizeMode) {
  struct Case {
    ResizeRequest request;
    int w, h;
    TargetSize expected;
  } cases[] = {
      {{0, 640, 0}, 3000, 2000, {640, 427}},  // long side
      {{0, 640, 9}, 3000, 2000, {640, 427}},  // other side indexes: long side
      {{0, 800, 0}, 600, 400, {600, 400}},
      {{0, 800, 1}, 600, 400, {1200, 800}},  // short side enlarges
      {{0, 800, 2}, 600, 400, {600, 400}},   // width: never wider than the picture
      {{0, 300, 2}, 600, 400, {300, 200}},
      {{0, 250, 2}, 600, 401, {250, 167}},  // 401 * 250 / 600 = 167.08
      {{0, 300, 3}, 600, 400, {450, 300}},  // height
      {{0, 500, 3}, 600, 400, {600, 400}},
      {{1, 50, 0}, 601, 401, {300, 200}},     // 300.5 and 200.5: halves to even
      {{1, 150, 0}, 3, 5, {4, 8}},            // 4.5 to 4, 7.5 to 8
      {{2, 1024, 768}, 30, 20, {1024, 768}},  // the aspect is not kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeTarget(c.request, c.w, c.h), c.expected)
        << c.request.mode << " " << c.request.number << "/" << c.request.second;
  }
}

}  // namespace
}  // namespace zelu
