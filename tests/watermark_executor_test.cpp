// The watermark executor inside batch runs: scaling with the picture's width, the
// per-run set-up, stamps that do not load, bad fields, the enlargement message, parallel
// runs, and a demonstration picture left in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "blend_reference.h"
#include "engine/batch/run_loop.h"
#include "engine/core/command_text.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/operations/standard_operations.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/watermark_command.h"
#include "recording_host.h"
#include "test_operations.h"
#include "test_pictures.h"
#include "test_support.h"
#include "watermark_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using testing::Bgra;
using testing::Image;
using testing::PictureOf32;

// The tests pass .png names; PNG loses nothing, which is what allows results to be compared pixel
// for pixel. A failed ASSERT leaves only this helper, not the calling test.
void SavePicture(const Bitmap& bitmap, const std::string& path) {
  ASSERT_TRUE(WritePicture(bitmap, path, LevelToParameter(path, 4), "", {}));
}

Bitmap Grey(int width, int height, int value) {
  return testing::UniformBitmap(width, height, static_cast<std::uint8_t>(value));
}

Bitmap Flat32(int width, int height, Bgra colour) {
  return PictureOf32(width, height, [colour](int, int) { return colour; });
}

// A folder of source pictures and stamps, and an output folder.
class WatermarkRun {
 public:
  WatermarkRun() { fs::create_directory(dir_.File("out")); }

  // The list is never emptied, so each Run on the same object goes over all pictures added so far,
  // in the order they were added.
  std::string AddPicture(const std::string& name, const Bitmap& picture) {
    const std::string path = dir_.File(name);
    SavePicture(picture, path);
    sources_.push_back(path);
    return path;
  }
  std::string AddStamp(const std::string& name, const Bitmap& stamp32) {
    const std::string path = dir_.File(name);
    // The name may contain folders, as in "a--b/-c/logo--1.png".
    fs::create_directories(fs::path(path).parent_path());
    test::WriteRgbaPng(path, stamp32);
    return path;
  }

  // The command lines through the scheme-text split, as the window hands them to a run.
  RunSummary Run(std::initializer_list<std::string> lines, int jobs = 1,
                 const std::string& out = "out") {
    std::string scheme;
    for (const std::string& line : lines) scheme += line + "\r\n";
    BatchInfo info;
    info.save_to_type = SaveTo::kDestinationFolder;
    // A folder of its own keeps one run's files from being taken for another's when a test runs
    // twice.
    info.save_to = dir_.File(out);
    fs::create_directories(info.save_to);
    // Host and registry are the same objects in each run of this fixture, so a stamp kept beyond
    // its run would show in the next one.
    return RunBatch(sources_, SplitSchemeText(scheme), info, host_, registry_, {.jobs = jobs});
  }

  // A failed load marks the test as failed but still returns the bitmap, because ASSERT cannot be
  // used in a function that returns a value.
  Bitmap Output(const std::string& name, const std::string& out = "out") const {
    Bitmap bitmap;
    EXPECT_TRUE(LoadPicture(bitmap, dir_.File(out + "/" + name), 1)) << name;
    return bitmap;
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  OperationRegistry& registry() { return registry_; }
  const test::RecordingHost& host() const { return host_; }

 private:
  test::ScratchFolder dir_;
  std::vector<std::string> sources_;
  // Each fixture has its own registry, so an operation that one test adds does not reach the
  // others.
  OperationRegistry registry_ = [] {
    OperationRegistry registry;
    AddStandardOperations(registry);
    return registry;
  }();
  test::RecordingHost host_;
};

std::string Command(const std::string& stamp, int sample_width, StampAttributes attributes,
                    const StampEffects& effects = {}) {
  return WriteWatermarkCommand({{stamp, sample_width, effects}, attributes});
}

// An opaque flat stamp of colour laid over picture: every covered pixel as the formula
// gives it for weight 255 in mode 0.
void LayFlat(Image& picture, int left, int top, int width, int height, Bgra colour) {
  // There is no clipping: the rectangle must lie inside the picture. Weight 255 of 256 leaves a
  // trace of what was there, so red laid over grey 100 gives (255 * 255 + 100) >> 8 = 254, not
  // 255.
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      for (int c = 0; c < 3; ++c)
        picture.at(x, y, c) = testing::WeightedBlend(0, c, picture.at(x, y, c), colour[c], 255);
}

constexpr Bgra kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST(WatermarkExecutor, OnAPictureTwiceAsWideSizeOffsetsAndShadowDouble) {
  WatermarkRun run;
  run.AddPicture("wide.png", Grey(200, 60, 100));
  const std::string stamp = run.AddStamp("logo.png", Flat32(4, 4, kRed));
  StampEffects effects;
  effects.shadow_on = true;
  effects.shadow_x = 10;
  effects.shadow_y = 6;
  const RunSummary summary = run.Run({Command(stamp, 100, {150, 0, 5, 3}, effects)});
  ASSERT_EQ(summary.saved, 1);

  // 150 % on a picture twice as wide: built at 300 %, 12 x 12, at (10, 6). The shadow
  // mask of 20 x 20 lies at ((10 - 4) * 2, (6 - 4) * 2) from the stamp.
  Image expected = testing::ToImage(Grey(200, 60, 100));
  // The mask's place is the stamp's place plus the scaled offsets: 10 + 12 = 22 and 6 + 4 = 10.
  // The border stays 4 pixels wide at 300 %, hence 12 + 8 = 20 a side. The stamp ends at column
  // 21, so the two do not overlap here.
  testing::ShadeReference(expected, testing::ShadowMaskReference(Flat32(12, 12, kRed)), 22, 10, 0,
                          {0, 0, 0});
  LayFlat(expected, 10, 6, 12, 12, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("wide.png"), expected));
}

TEST(WatermarkExecutor, RunSizeIsHeldAt1800PercentAndEvenAbove100) {
  // The first case asks for 1000 * 2 = 2000 percent, is held at 1800 and gives 2 * 18 = 36. The
  // second drops from 151 to 150 and gives 3. The third comes to 1.2 pixels and is built as 1.
  const struct {
    int picture_width;
    int size;
    int side;  // of the built 2 x 2 stamp
  } cases[] = {{200, 1000, 36}, {100, 151, 3}, {100, 60, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " on " << c.picture_width);
    // A new fixture for each case, since the old one would process the earlier picture again.
    WatermarkRun run;
    run.AddPicture("p.png", Grey(c.picture_width, 40, 100));
    const std::string stamp = run.AddStamp("logo.png", Flat32(2, 2, kGreen));
    ASSERT_EQ(run.Run({Command(stamp, 100, {c.size, 0, 0, 0})}).saved, 1);
    Image expected = testing::ToImage(Grey(c.picture_width, 40, 100));
    LayFlat(expected, 0, 0, c.side, c.side, kGreen);
    EXPECT_TRUE(testing::SamePixels(run.Output("p.png"), expected));
  }
}

TEST(WatermarkExecutor, LaterCommandsReuseTheFirstCommandsStampAndEffects) {
  WatermarkRun run;
  run.AddPicture("p.png", Grey(100, 50, 100));
  const std::string first = run.AddStamp("red.png", Flat32(2, 2, kRed));
  const std::string second = run.AddStamp("green.png", Flat32(2, 2, kGreen));
  // These effects belong to the second command only and must have no influence; a half-transparent
  // stamp in the result would mean that they were read.
  StampEffects half;
  half.transparency_on = true;
  half.transparency = 50;
  ASSERT_EQ(
      run.Run({Command(first, 100, {100, 0, 0, 0}), Command(second, 50, {200, 8, 0, 0}, half)})
          .saved,
      1);
  // The second draws the red stamp, opaque, at its own size and place.
  Image expected = testing::ToImage(Grey(100, 50, 100));
  LayFlat(expected, 0, 0, 2, 2, kRed);
  // The second command's own 200 percent makes 4 x 4, and its position 8 puts that in the
  // bottom-right corner: 100 - 4 = 96 and 50 - 4 = 46. Its sample width of 50 is ignored; it would
  // have doubled the stamp to 8 x 8.
  LayFlat(expected, 96, 46, 4, 4, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("p.png"), expected));

  // The set-up ends with its run: the next run starts from its own first command.
  ASSERT_EQ(run.Run({Command(second, 100, {100, 0, 0, 0})}, 1, "next").saved, 1);
  Image next = testing::ToImage(Grey(100, 50, 100));
  LayFlat(next, 0, 0, 2, 2, kGreen);
  EXPECT_TRUE(testing::SamePixels(run.Output("p.png", "next"), next));
}

TEST(WatermarkExecutor, StampPathWithDoubleHyphenAndSlashHyphenLoads) {
  WatermarkRun run;
  run.AddPicture("p.png", Grey(20, 10, 100));
  // Hyphens and slashes also separate the values in Attr and Eff, so this path shows that they are
  // left alone in File.
  const std::string stamp = run.AddStamp("a--b/-c/logo--1.png", Flat32(2, 2, kRed));
  ASSERT_EQ(run.Run({Command(stamp, 20, {100, 0, 0, 0})}).saved, 1);
  Image expected = testing::ToImage(Grey(20, 10, 100));
  LayFlat(expected, 0, 0, 2, 2, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("p.png"), expected));
}

TEST(WatermarkExecutor, MissingStampDrawsNothingButStillSaves) {
  WatermarkRun run;
  run.AddPicture("p.png", Grey(20, 10, 100));
  // The file is never written, but the command itself is well formed. That is the difference from
  // a field that is not a number, after which the picture is not saved.
  ASSERT_EQ(run.Run({Command(run.File("none.png"), 20, {100, 0, 0, 0})}).saved, 1);
  EXPECT_TRUE(testing::SamePixels(run.Output("p.png"), Grey(20, 10, 100)));
}

TEST(WatermarkExecutor, StampThatStopsLoadingLeavesThePreviousPicturesStamp) {
  WatermarkRun run;
  run.AddPicture("narrow.png", Grey(100, 20, 100));
  // The order matters: narrow.png has to be finished, and the file removed, before wide.png asks
  // for its stamp. The run below keeps to one job for the same reason.
  run.AddPicture("wide.png", Grey(200, 20, 100));
  const std::string stamp = run.AddStamp("logo.png", Flat32(2, 2, kRed));
  // Code 99 removes the stamp file once the first picture is done.
  test::AddTestOperation(run.registry(), 99,
                         [&stamp](ExecutorContext& context, const OperationCommand&) {
                           // Runs again for the second picture, when the file is already gone;
                           // remove then returns false and does not throw.
                           fs::remove(stamp);
                           context.Finish();
                         });
  // The stamp command comes before 99, so the first picture still finds its file.
  ASSERT_EQ(run.Run({Command(stamp, 100, {100, 8, 0, 0}), "t=99"}).saved, 2);

  Image narrow = testing::ToImage(Grey(100, 20, 100));
  LayFlat(narrow, 98, 18, 2, 2, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("narrow.png"), narrow));
  // Built for the narrow picture (2 x 2), not at the wide picture's 200 %.
  Image wide = testing::ToImage(Grey(200, 20, 100));
  // The place is worked out afresh from the wide picture, 200 - 2 = 198, although the stamp is the
  // old one. A stamp built at 200 % would be 4 x 4 at (196, 16).
  LayFlat(wide, 198, 18, 2, 2, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("wide.png"), wide));
}

TEST(WatermarkExecutor, FieldThatIsNotANumberEndsTheCommandForThePicture) {
  WatermarkRun run;
  run.AddPicture("p.png", Grey(20, 10, 100));
  const std::string stamp = run.AddStamp("logo.png", Flat32(2, 2, kRed));
  // Written by hand, because Command() takes numbers and cannot produce a bad field. One line
  // spoils Attr, which each command reads for itself, the other SrcW, which is part of the design.
  const std::string bad_attr = "t=5,\"File=" + stamp + "\",SrcW=20,Attr=100/0/x/0," +
                               "Eff=0/0/0/0-0/0-5-5-clBlack/0-clWhite";
  const std::string bad_width = "t=5,\"File=" + stamp + "\",SrcW=wide,Attr=100/0/0/0," +
                                "Eff=0/0/0/0-0/0-5-5-clBlack/0-clWhite";
  const std::string cases[] = {bad_attr, bad_width};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i]);
    // Separate folders, so that the check for an absent file cannot meet a file from another run.
    const std::string alone_out = "alone" + std::to_string(i);
    const std::string then_out = "then" + std::to_string(i);
    // As the last command nothing is saved; before the negative only that one runs.
    const RunSummary alone = run.Run({cases[i]}, 1, alone_out);
    EXPECT_EQ(alone.saved, 0);
    // The bad field costs this picture its result but is not reported as an error of the run.
    EXPECT_TRUE(alone.error.empty());
    EXPECT_FALSE(fs::exists(run.File(alone_out + "/p.png")));
    ASSERT_EQ(run.Run({cases[i], "t=38"}, 1, then_out).saved, 1);
    // The negative turns 100 into 255 - 100 = 155. The corner is 155 too, so nothing of the stamp
    // was drawn before the command ended.
    EXPECT_TRUE(testing::SamePixels(run.Output("p.png", then_out), Grey(20, 10, 155)));
  }
}

TEST(WatermarkExecutor, OverLargeEnlargementSaysSoAndDrawsTheUnscaledStamp) {
  WatermarkRun run;
  // Scale 18: 120 x 120 at 1 800 % would be 2160 x 2160.
  run.AddPicture("p.png", Grey(1800, 130, 100));
  const std::string stamp = run.AddStamp("logo.png", Flat32(120, 120, kRed));
  ASSERT_EQ(run.Run({Command(stamp, 100, {100, 0, 0, 0})}).saved, 1);
  // Comparing the whole list also checks that the message came exactly once.
  EXPECT_EQ(run.host().messages, std::vector<std::string>{kStampTooLargeMessage});
  Image expected = testing::ToImage(Grey(1800, 130, 100));
  // The picture is 130 high so that the unscaled 120 rows fit, as LayFlat needs.
  LayFlat(expected, 0, 0, 120, 120, kRed);
  EXPECT_TRUE(testing::SamePixels(run.Output("p.png"), expected));
}

TEST(WatermarkExecutor, ParallelRunGivesTheSameFilesAsOneAfterTheOther) {
  WatermarkRun run;
  // Against the sample width of 120 these give six different scales, from 45 / 120 = 0.375 to 240
  // / 120 = 2. Each picture thus needs a stamp of its own size, and a worker that picked up
  // another's would change the output.
  const int widths[] = {90, 180, 45, 240, 120, 60};
  for (int i = 0; i < 6; ++i)
    run.AddPicture("p" + std::to_string(i) + ".png",
                   testing::PatternBitmap(widths[i], 70, 24, static_cast<std::uint32_t>(i)));
  const std::string stamp = run.AddStamp("logo.png", PictureOf32(9, 7, [](int x, int y) {
                                           return Bgra{20 * x, 30 * y, 200, 40 * x + 10 * y};
                                         }));
  StampEffects effects;
  effects.mode = 10;
  effects.transparency_on = true;
  effects.transparency = 20;
  effects.rotate_on = true;
  effects.rotation = 25;
  effects.shadow_on = true;
  const std::initializer_list<std::string> lines = {Command(stamp, 120, {130, 4, 0, 0}, effects),
                                                    Command(stamp, 120, {80, 0, 3, 9})};
  ASSERT_EQ(run.Run(lines, 1, "one").saved, 6);
  // Pictures, stamp and commands are those of the run before, so only the number of jobs and the
  // folder differ.
  ASSERT_EQ(run.Run(lines, 2, "two").saved, 6);
  for (int i = 0; i < 6; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    // Compares the files byte by byte, so the encoded form has to agree as well as the pixels.
    EXPECT_EQ(test::ReadBytes(run.File("one/" + name)), test::ReadBytes(run.File("two/" + name)))
        << name;
  }
}

// A sky over hills with some grain, as a photograph might be.
Bitmap Landscape(int width, int height) {
  Bitmap picture(width, height, 24);
  // The fixed start value makes the grain the same on each call. The demonstration test depends on
  // this, as it builds the picture a second time to compare with.
  std::uint32_t grain = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      grain = grain * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so the noise runs from -8 to 7.
      const int noise = static_cast<int>(grain >> 28) - 8;
      // The two waves add at most 0.12 either way, which keeps the skyline between 0.50 and 0.74
      // of the height.
      const double hill = height * (0.62 + 0.08 * std::sin(x * 0.021) + 0.04 * std::sin(x * 0.07));
      const double sun = std::hypot(x - width * 0.78, y - height * 0.22);
      int red, green, blue;
      if (sun < height * 0.09) {
        red = 255, green = 236, blue = 170;
      } else if (y < hill) {
        const double t = static_cast<double>(y) / height;
        red = static_cast<int>(90 + 120 * t), green = static_cast<int>(150 + 70 * t), blue = 235;
      } else {
        const double t = (y - hill) / height;
        red = static_cast<int>(60 - 40 * t), green = static_cast<int>(120 - 60 * t),
        blue = static_cast<int>(40 - 20 * t);
      }
      std::uint8_t* p = picture.row(y) + 3 * x;
      // The noise can leave the byte range: the sun's red of 255 plus 7 would wrap round to 6
      // without the clamp.
      p[0] = static_cast<std::uint8_t>(std::clamp(blue + noise, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(green + noise, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(red + noise, 0, 255));
    }
  return picture;
}

// A round orange badge with a white bar across it, soft-edged, on a clear background.
Bitmap Logo(int side) {
  const double centre = (side - 1) / 2.0, radius = side * 0.45;
  return PictureOf32(side, side, [=](int x, int y) {
    const double d = std::hypot(x - centre, y - centre);
    // Alpha climbs from 0 at the rim to 255 two pixels further in; one pixel inside it is 127.
    const int alpha = static_cast<int>(std::clamp((radius - d) * 255.0 / 2.0, 0.0, 255.0));
    // For side 96 the radius is 43.2 and the bar reaches 32.4 to either side, short of the ring,
    // which starts at 34.56.
    const bool bar = std::abs(y - centre) < side * 0.1 && std::abs(x - centre) < radius * 0.75;
    const bool ring = d > radius * 0.8;
    if (bar) return Bgra{255, 255, 255, alpha};
    if (ring) return Bgra{20, 90, 160, alpha};
    return Bgra{30, 140, 250, alpha};
  });
}

TEST(WatermarkExecutor, LeavesADemonstrationPictureInTheBuildFolder) {
  WatermarkRun run;
  run.AddPicture("landscape.png", Landscape(480, 320));
  const std::string stamp = run.AddStamp("badge.png", Logo(96));
  StampEffects effects;
  effects.transparency_on = true;
  effects.transparency = 50;
  effects.rotate_on = true;
  effects.rotation = 20;
  effects.shadow_on = true;
  effects.shadow_x = 8;
  effects.shadow_y = 8;
  // Designed on a picture of half the width: drawn at 200 %, 20 pixels in from the
  // bottom-right corner.
  ASSERT_EQ(run.Run({Command(stamp, 240, {100, 8, 10, 10}, effects)}).saved, 1);
  const Bitmap result = run.Output("landscape.png");
  // Copied out of the scratch folder under a fixed name; without overwriting, copy_file would
  // throw on the second run of the tests.
  fs::copy_file(run.File("out/landscape.png"),
                fs::path(ZELU_TEST_OUTPUT_DIR) / "watermark_demo.png",
                fs::copy_options::overwrite_existing);

  // Away from the badge nothing changed; at its centre the bar shows through by half.
  const Bitmap source = Landscape(480, 320);
  // The badge is 96 * 2 = 192 pixels a side and, however it is turned, spans at most about 272.
  // With the margin of 20 it stays right of column 180, far from (10, 10).
  EXPECT_EQ(testing::PixelOf(result, 10, 10), testing::PixelOf(source, 10, 10));
  EXPECT_NE(testing::PixelOf(result, 360, 200), testing::PixelOf(source, 360, 200));
}

}  // namespace
}  // namespace zelu
