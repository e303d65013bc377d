// The enhancement and white-balance executors inside a batch run: small PNG pictures
// go through RunBatch with the standard executors and the saved results are checked
// against values worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/operations/enhance/enhance_executor.h"
#include "engine/operations/standard_operations.h"
#include "enhance_pictures.h"
#include "recording_host.h"
#include "test_operations.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using test::Bgr;
using test::Grey;

// A folder with one source picture and an empty output folder beside it.
class ExecutorRun {
 public:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and can't be
  // used in a constructor. A failed write is therefore recorded and the run still goes on. The
  // output folder must exist before Run, and the result is looked for there under the source's own
  // name.
  explicit ExecutorRun(const Bitmap& picture) {
    source_ = dir_.File("picture.png");
    EXPECT_TRUE(WritePicture(picture, source_, LevelToParameter(source_, 3), "", {}));
    fs::create_directory(dir_.File("out"));
    info_.save_to_type = SaveTo::kDestinationFolder;
    info_.save_to = dir_.File("out");
  }

  RunSummary Run(const std::vector<std::string>& commands, const OperationRegistry& registry) {
    return RunBatch({source_}, commands, info_, host_, registry);
  }
  // Builds a fresh registry for each call, so nothing registered in one run carries over to
  // another.
  RunSummary Run(const std::vector<std::string>& commands) {
    OperationRegistry registry;
    AddStandardOperations(registry);
    return Run(commands, registry);
  }

  std::string output() const { return dir_.File("out/picture.png"); }
  // Reads the result back from disk, so what is compared has also passed through the writer and
  // the loader. A missing file fails the expectation but does not stop the test.
  Bitmap Saved() const {
    Bitmap bitmap;
    EXPECT_TRUE(LoadPicture(bitmap, output(), 1));
    return bitmap;
  }
  const test::RecordingHost& host() const { return host_; }

 private:
  test::ScratchFolder dir_;
  std::string source_;
  BatchInfo info_;
  test::RecordingHost host_;
};

// 20 x 20 gives 400 pixels, the smallest count whose 1/400 tail threshold is exactly 1, so both
// cuts land on the two greys themselves.
Bitmap TwoGreys() {
  return test::PictureOf(20, 20, [](int, int y) { return Grey(y < 10 ? 50 : 150); });
}

TEST(EnhancementExecutor, FiltersThePictureAndSavesAfterTheLastCommand) {
  ExecutorRun run(TwoGreys());
  const RunSummary summary = run.Run({"t=57"});
  EXPECT_EQ(summary.saved, 1);
  EXPECT_EQ(run.host().actions.back(), "当前正在进行：自动对比度");
  // Cuts 50 and 150 of 400 pixels: 50 becomes 0, 150 becomes 254.
  EXPECT_TRUE(testing::SamePixels(
      run.Saved(), test::PictureOf(20, 20, [](int, int y) { return Grey(y < 10 ? 0 : 254); })));
}

TEST(EnhancementExecutor, EarlierCommandsOnlyChangeThePicture) {
  ExecutorRun run(test::PictureOf(4, 3, [](int, int) { return Grey(255); }));
  // One save for two commands: the second filter works on the first one's result in memory. (765 x
  // 21845) >> 16 = 254, then 255 - 254 = 1.
  const RunSummary summary = run.Run({"t=37", "t=38"});
  EXPECT_EQ(summary.saved, 1);
  // Black and white takes white to 254, the negative that to 1.
  EXPECT_TRUE(
      testing::SamePixels(run.Saved(), test::PictureOf(4, 3, [](int, int) { return Grey(1); })));
}

TEST(EnhancementExecutor, ACodeWithoutAFilterLeavesThePictureAndSavesNothing) {
  ExecutorRun run(TwoGreys());
  OperationRegistry registry;
  // Filled by the wrapped operations through a reference, one entry per call. Comparing it with
  // two entries later also proves that both operations ran.
  std::vector<bool> changed;
  for (const int code : {39, 50}) {
    test::AddTestOperation(registry, code,
                           [&changed](ExecutorContext& context, const OperationCommand& command) {
                             // The copy has to be taken first, since RunEnhancement works on the
                             // context's own bitmap.
                             const Bitmap before = context.bitmap().Clone();
                             RunEnhancement(context, command);
                             changed.push_back(!testing::SamePixels(context.bitmap(), before));
                           });
  }
  const RunSummary summary = run.Run({"t=39", "t=50"}, registry);
  EXPECT_EQ(changed, (std::vector<bool>{false, false}));
  EXPECT_EQ(summary.saved, 0);
  EXPECT_FALSE(fs::exists(run.output()));
}

TEST(WhiteBalanceExecutor, ReferenceColourComesFromClr) {
  ExecutorRun run(test::PictureOf(3, 1, [](int x, int) {
    return std::vector<Bgr>{{30, 140, 180}, Grey(0), Grey(255)}[x];
  }));
  // The colour's hex digits run blue, green, red from the left: 1E = 30, 8C = 140, B4 = 180.
  const RunSummary summary = run.Run({"t=56,WB=2,Clr=$001E8CB4"});
  EXPECT_EQ(summary.saved, 1);
  // Red 180, green 140, blue 30: level 116, target 128, reached as 127, 128, 127.
  EXPECT_TRUE(testing::SamePixels(run.Saved(), test::PictureOf(3, 1, [](int x, int) {
                                    return std::vector<Bgr>{{127, 128, 127}, Grey(0), Grey(255)}[x];
                                  })));
}

TEST(WhiteBalanceExecutor, AutomaticWhiteUsesTheBrightUnsaturatedPixels) {
  // Three near-white pixels decide the gains 255/230, 255/235 and 255/240.
  const Bitmap picture = test::PictureOf(4, 1, [](int x, int) {
    // The bright colour has lightness 470/510 = 0.92 and saturation 10/40 = 0.25, so it counts as
    // white; grey 100 is too dark at 0.39. The grey then gets 110.87, 108.51 and 106.25, cut to
    // whole numbers.
    return x < 3 ? Bgr{230, 235, 240} : Grey(100);
  });
  ExecutorRun run(picture);
  EXPECT_EQ(run.Run({"t=56,WB=0,Clr=$001E8CB4"}).saved, 1);
  EXPECT_EQ(test::PixelAt(run.Saved(), 3, 0), (Bgr{110, 108, 106}));
}

TEST(WhiteBalanceExecutor, AFailedGreyWorldStillSavesThePictureUnchanged) {
  // Blue is 0 everywhere, so it has no mean to balance and the filter fails. The command is still
  // well formed, so the picture is saved.
  const Bitmap picture = test::PictureOf(5, 4, [](int x, int y) { return Bgr{0, x * 40, y * 50}; });
  ExecutorRun run(picture);
  EXPECT_EQ(run.Run({"t=56,WB=1,Clr=$001E8CB4"}).saved, 1);
  EXPECT_TRUE(testing::SamePixels(run.Saved(), picture));
}

TEST(WhiteBalanceExecutor, AMalformedMethodOrColourEndsTheRun) {
  for (const std::string command :
       {"t=56,WB=x,Clr=$001E8CB4", "t=56,WB=2,Clr=notacolour", "t=56,WB=2"}) {
    SCOPED_TRACE(command);
    // A new run per command gives each one its own empty output folder, so the check for a missing
    // file can't be affected by the command before it.
    ExecutorRun run(TwoGreys());
    const RunSummary summary = run.Run({command});
    EXPECT_TRUE(summary.malformed_command);
    EXPECT_EQ(summary.saved, 0);
    EXPECT_FALSE(fs::exists(run.output()));
  }
}

}  // namespace
}  // namespace zelu
