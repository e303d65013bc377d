/*
 * Checks the reading of JPEGs at a reduced scale on three levels. First comes the rule that turns
 * a compress command and an upright picture size into a scale in eighths, then the JPEG loader
 * that asks a callback for that scale, and last a whole batch run, where a recording operation
 * notes the picture size each command receives. A scale of 8 stands for a full-size read
 * throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/picture_loader.h"
#include "engine/operations/compress/compress_executor.h"
#include "fixtures/image_writers.h"
#include "operation_fixtures.h"
#include "recording_host.h"
#include "test_operations.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

// Parses the command text as a batch would and returns the scale in eighths chosen for an upright
// picture of this size.
int LoadEighths(const char* command_text, int width, int height) {
  OperationCommand command;
  command.Parse(command_text);
  return CompressLoadEighths(command, {width, height});
}

// Both sides of the reduced picture, rounded up, must be at least twice the target. For 4000 x
// 3000 to 800 x 600 the bound is 1600 x 1200: 1/4 leaves 1000 x 750, too small, while 1/2 leaves
// 2000 x 1500, so the answer is 4. Where even 1/2 falls short, or there is nothing to resize, the
// answer is 8.
TEST(CompressLoadEighths, SmallestScaleThatKeepsTwiceTheTarget) {
  const struct {
    const char* command;
    int width, height;
    int eighths;
  } cases[] = {
      // Target 800 x 600, so at least 1600 x 1200 must stay.
      {"t=1,Size=0,px=800/0", 4000, 3000, 4},    // 1/4 gives 1000 x 750
      {"t=1,Size=0,px=800/0", 6400, 4800, 2},    // 1/4 gives exactly 1600 x 1200
      {"t=1,Size=0,px=800/0", 12800, 9600, 1},   // 1/8 gives exactly 1600 x 1200
      {"t=1,Size=0,px=800/0", 1600, 1200, 8},    // exactly half, yet 1/2 is 800 x 600
      {"t=1,Size=0,px=800/0", 1500, 1000, 8},    // target 800 x 533: over half the width
      {"t=101,Size=0,px=800/0", 6401, 4801, 2},  // 1/4 rounds up to 1601 x 1201
      // An upright portrait: width 800 asks for 800 x 1067, over half of 1500 x 2000.
      {"t=1,Size=0,px=800/2", 3000, 4000, 8},
      {"t=1,Size=0,px=800/2", 4000, 3000, 4},
      {"t=1,Size=0,px=800/3", 3000, 4000, 4},  // height 800: 600 x 800
      {"t=1,Size=0,px=800/1", 4000, 3000, 8},  // short side 800: 1067 x 800
      {"t=1,Size=1,px=25", 4000, 3000, 4},     // 1000 x 750
      {"t=1,Size=1,px=10", 4000, 3000, 2},     // 400 x 300
      {"t=1,Size=2,px=640/480", 4000, 3000, 4},
      {"t=1,Size=2,px=2000/100", 4000, 3000, 8},  // the width is exactly half
      {"t=1,Size=2,px=~640/480", 4000, 3000, 8},  // a negative width resizes nothing
      {"t=1,Size=0,px=0/0", 4000, 3000, 8},       // no resize at all
      {"t=1,Size=x,px=800/0", 4000, 3000, 8},     // malformed: the executor reports it
      {"t=1,Size=0,px=800/0", 0, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " on " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    EXPECT_EQ(LoadEighths(c.command, c.width, c.height), c.eighths);
  }
}

// The file is stored as 64 x 32 each time. With orientation 6 the callback must be given 32 x 64,
// and a choice of 2 eighths must then yield 8 x 16, already turned upright.
TEST(LoadJpegPicture, ShrinkChoosesFromTheUprightSizeAndReadsAtThatScale) {
  const fixtures::Bytes samples = test::CellNoiseSamples(64, 32, 4, 3);
  const struct {
    int orientation;
    UprightSize full;
    int chosen_eighths;
    int width, height;  // of the picture read
  } cases[] = {
      {1, {64, 32}, 2, 16, 8},
      {6, {32, 64}, 2, 8, 16},  // a quarter turn: the sides swap
      {8, {32, 64}, 4, 16, 32},
      {6, {32, 64}, 8, 32, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("orientation " + std::to_string(c.orientation));
    const fixtures::Bytes file = fixtures::WriteJpeg(
        64, 32, 3, samples,
        {.exif = fixtures::WriteExif(
             {.orientation = c.orientation, .pixel_width = 64, .pixel_height = 32})});
    std::vector<UprightSize> asked;
    JpegShrink shrink;
    // Every call is noted, so the comparison with a one-element list below also proves that the
    // loader asks exactly once.
    shrink.choose_eighths = [&](UprightSize full) {
      asked.push_back(full);
      return c.chosen_eighths;
    };
    Bitmap out;
    // The remaining checks only mean something if the fast reader handled the file, so another
    // route ends the test here.
    ASSERT_EQ(LoadJpegPicture(file, 1, out, &shrink), JpegRoute::kFastReader);
    EXPECT_EQ(asked, std::vector<UprightSize>{c.full});
    // full_size keeps the upright size before shrinking, even though the bitmap itself is smaller.
    EXPECT_EQ(shrink.full_size, c.full);
    EXPECT_EQ(out.width(), c.width);
    EXPECT_EQ(out.height(), c.height);
  }
}

// Code 1 records what it sees; its load scale asks for a quarter-size read.
struct Seen {
  int width = 0, height = 0;
  // Holds the full upright size when the picture was read smaller, and is empty otherwise.
  std::optional<UprightSize> shrunk_from;
};

// The operation keeps a reference to the vector, so the vector must outlive every run that uses
// this registry.
OperationRegistry RecordingRegistry(std::vector<Seen>& seen) {
  OperationRegistry registry;
  test::AddTestOperation(
      registry, 1,
      [&seen](ExecutorContext& context, const OperationCommand&) {
        seen.push_back(
            {context.bitmap().width(), context.bitmap().height(), context.shrunk_from()});
        context.Finish();
      },
      "", [](const OperationCommand&, UprightSize) { return 2; });
  return registry;
}

// Both commands are alike and ask for 2 eighths, so 64 x 32 becomes 16 x 8. The second command
// still gets the 16 x 8 picture but no shrunk_from, because its input is the first command's
// result and not a fresh read. A PNG stays at full size although the switch is on.
TEST(RunBatch, ShrinkOnLoadOnlyForTheFirstCommandAndOnlyWhenSwitchedOn) {
  test::ScratchFolder folder;
  const std::string jpeg = folder.File("photo.jpg");
  test::WriteFile(jpeg, fixtures::WriteJpeg(64, 32, 3, test::CellNoiseSamples(64, 32, 4, 3)));
  const std::string png = folder.File("drawing.png");
  test::WriteTestPng(png, 64, 32);
  const struct {
    const char* name;
    std::string source;
    bool shrink_on_load;
    std::vector<Seen> expected;
  } cases[] = {
      {"on", jpeg, true, {{16, 8, UprightSize{64, 32}}, {16, 8, std::nullopt}}},
      {"off", jpeg, false, {{64, 32, std::nullopt}, {64, 32, std::nullopt}}},
      {"not a JPEG", png, true, {{64, 32, std::nullopt}, {64, 32, std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Seen> seen;
    const std::string out = folder.File(std::string("out-") + c.name);
    std::filesystem::create_directory(out);
    BatchInfo info = test::SaveInto(out);
    info.shrink_on_load = c.shrink_on_load;
    test::RecordingHost host;
    const RunSummary summary =
        RunBatch({c.source}, {"t=1", "t=1"}, info, host, RecordingRegistry(seen));
    EXPECT_EQ(summary.saved, 1);
    // Stops before the loop below would index past the shorter of the two lists.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].width, c.expected[i].width) << i;
      EXPECT_EQ(seen[i].height, c.expected[i].height) << i;
      EXPECT_EQ(seen[i].shrunk_from, c.expected[i].shrunk_from) << i;
    }
  }
}

}  // namespace
}  // namespace zelu
