/*
 * Runs whole batches with a rotate command on files in a scratch folder and inspects what was
 * saved. A JPEG turned by a lone lossless command must have its blocks moved, which shows in a
 * quantisation table carried over from the source; other cases must go through decoded pixels and
 * show the table for quality 85. Results are checked against jpegtran, against positions worked
 * out by hand and against the EXIF data. Most runs save into a separate folder so that the source
 * can be used again; one replaces its source.
 */
#include "engine/operations/rotate/rotate_executor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/file_functions.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/picture_loader.h"
#include "operation_fixtures.h"
#include "test_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using test::LuminanceTableForQuality;
using test::ReadJpegFileInfo;

// Sources are written at quality 95; the pixel path saves at the level's 85, while the
// lossless path keeps the source's own tables.
constexpr int kSourceQuality = 95;

fixtures::Bytes SourceJpeg(int width, int height, const fixtures::Bytes& exif = {}) {
  return fixtures::WriteJpeg(width, height, 3, test::CellNoiseSamples(width, height, 3, 11),
                             {.quality = kSourceQuality, .exif = exif});
}

Bitmap Load(const std::string& path) {
  Bitmap bitmap;
  // This helper returns a value, so a failed load is reported here without ending the test; the
  // caller still gets the bitmap.
  EXPECT_TRUE(LoadPicture(bitmap, path, 1)) << path;
  return bitmap;
}

// Compares width * 3 bytes a row, so both bitmaps must be 24-bit and padding after the last pixel
// does not count. Sizes are checked first because the loop trusts them.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width()) * 3) != 0) return false;
  return true;
}

// A quarter turn of the blocks transposes the quantisation table with them.
std::array<int, 64> Transposed(const std::array<int, 64>& table) {
  std::array<int, 64> result{};
  // The entry at row 0, column 1 moves from index 1 to index 8.
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) result[column * 8 + row] = table[row * 8 + column];
  return result;
}

class RotateTest : public ::testing::Test {
 protected:
  RotateTest() : out_(dir_.File("out")) { fs::create_directory(out_); }

  RunSummary Run(const std::string& source, const std::vector<std::string>& commands,
                 BatchInfo info) {
    test::RecordingHost host;
    RunOptions options;
    // Tests that loop write the same output name again and again, so the overwrite answer is given
    // in advance.
    options.overwrite.remembered = kOverwriteAll;
    return test::RunStandard({source}, commands, info, host, options);
  }
  RunSummary RunInto(const std::string& source, const std::vector<std::string>& commands) {
    return Run(source, commands, test::SaveInto(out_));
  }
  std::string Out(const std::string& name) const { return (fs::path(out_) / name).string(); }

  // Must stay declared before out_, whose initialiser takes its path from this folder.
  test::ScratchFolder dir_;
  std::string out_;
};

TEST_F(RotateTest, LosslessTurnsMatchJpegtranPerfect) {
  const std::string source = dir_.File("photo.jpg");
  // 48 x 32 is a whole number of 16 x 16 blocks, which the perfect transform needs.
  test::WriteFile(source, SourceJpeg(48, 32));
  // Indexed by Type. jpegtran counts clockwise, so the left turn of type 0 is its 270 and the
  // right turn of type 2 its 90.
  const char* jpegtran_options[] = {"-rotate 270", "-rotate 180", "-rotate 90", "-flip horizontal",
                                    "-flip vertical"};
  for (int type = 0; type < 5; ++type) {
    const std::string reference = dir_.File("reference.jpg");
    const std::string call = std::string("jpegtran -perfect ") + jpegtran_options[type] +
                             " -outfile " + reference + " " + source;
    ASSERT_EQ(std::system(call.c_str()), 0) << call;
    const RunSummary summary = RunInto(source, {"t=3,Type=" + std::to_string(type) + ",UnLoss=1"});
    EXPECT_EQ(summary.saved, 1);
    EXPECT_TRUE(SamePixels(Load(Out("photo.jpg")), Load(reference))) << jpegtran_options[type];
    // Blocks moved, not re-encoded: the tables are the source's, transposed by quarter turns.
    EXPECT_EQ(ReadJpegFileInfo(Out("photo.jpg")).luminance_table,
              ReadJpegFileInfo(reference).luminance_table);
  }
}

TEST_F(RotateTest, LosslessReplacesTheSourceKeepingItsMarkers) {
  const std::string source = dir_.File("photo.jpg");
  const fixtures::Bytes exif = fixtures::WriteExif({.orientation = 1, .software = "Camera 1.0"});
  test::WriteFile(source, SourceJpeg(48, 32, exif));
  // An age of 400 days leaves no doubt whether the time found later is the old one or a new one.
  const FileTime old_time = std::chrono::system_clock::now() - std::chrono::hours(24 * 400);
  ASSERT_TRUE(SetFileDate(source, old_time));

  BatchInfo beside_source;  // save-to-source, KeepUpdTime on
  const RunSummary summary = Run(source, {"t=3,Type=0,UnLoss=1"}, beside_source);
  EXPECT_EQ(summary.saved, 1);

  const auto out = ReadJpegFileInfo(source);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.width, 32);
  EXPECT_EQ(out.height, 48);
  EXPECT_EQ(out.luminance_table, Transposed(LuminanceTableForQuality(kSourceQuality)));
  // The EXIF block must come through once and byte for byte, neither dropped nor written a second
  // time.
  ASSERT_EQ(out.app1_markers.size(), 1u);
  EXPECT_EQ(out.app1_markers[0], exif);
  // The turned file is a new file: its time is not set back to the source's.
  EXPECT_GT(FileDate(source), old_time + std::chrono::hours(24));
  // Nothing else is left in the folder (no temporary file).
  std::vector<std::string> names;
  // The fixture's output folder also lives here, so only regular files are counted.
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"photo.jpg"});
}

TEST_F(RotateTest, LosslessQuarterTurnsKeepTheExifPixelSizeTrue) {
  const std::string source = dir_.File("photo.jpg");
  test::WriteFile(source,
                  SourceJpeg(48, 32, fixtures::WriteExif({.pixel_width = 48, .pixel_height = 32})));
  // Types 0 and 2 are the quarter turns and swap the sides; the half turn and both flips keep 48 x
  // 32.
  const struct Case {
    int type;
    int width, height;
  } cases[] = {{0, 32, 48}, {1, 48, 32}, {2, 32, 48}, {3, 48, 32}, {4, 48, 32}};
  for (const Case& c : cases) {
    EXPECT_EQ(RunInto(source, {"t=3,Type=" + std::to_string(c.type) + ",UnLoss=1"}).saved, 1);
    const auto out = ReadJpegFileInfo(Out("photo.jpg"));
    // The source is 48 wide, so an output width of 32 occurs only for quarter turns.
    const bool quarter_turn = c.width == 32;
    const auto table = LuminanceTableForQuality(kSourceQuality);
    EXPECT_EQ(out.luminance_table, quarter_turn ? Transposed(table) : table) << c.type;
    EXPECT_EQ(out.width, c.width) << c.type;
    EXPECT_EQ(out.height, c.height) << c.type;
    ASSERT_EQ(out.app1_markers.size(), 1u);
    ExifOrientationFields fields;
    ASSERT_TRUE(ReadExifOrientationFields(out.app1_markers[0], fields));
    // The sizes stored inside the EXIF data must follow the turn as well, not just those in the
    // JPEG header.
    EXPECT_EQ(fields.image_width, c.width) << c.type;
    EXPECT_EQ(fields.image_height, c.height) << c.type;
  }
}

TEST_F(RotateTest, PngIsTurnedInPixels) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 5, 3, 20);
  const Bitmap before = Load(source);
  // Lossless is requested, but a PNG has no JPEG blocks to move, so the turn is done on pixels.
  RunInto(source, {"t=3,Type=0,UnLoss=1"});
  // PNG stores pixels exactly, so the comparison needs no tolerance. The new top-left pixel, for
  // instance, is the old (4, 0), the right end of the top row.
  const Bitmap after = Load(Out("p.png"));
  ASSERT_EQ(after.width(), 3);
  ASSERT_EQ(after.height(), 5);
  // A left turn: new (x, y) from old (w - 1 - y, x).
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(after.row(y)[x * 3 + c], before.row(x)[(4 - y) * 3 + c]) << x << "," << y;
}

TEST_F(RotateTest, PixelPathWhenNotAloneOrNotAllowed) {
  const std::string source = dir_.File("photo.jpg");
  const fixtures::Bytes upright_needed =
      fixtures::WriteExif({.orientation = 6, .pixel_width = 48, .pixel_height = 32});
  test::WriteFile(source, SourceJpeg(48, 32));
  const std::string turned = dir_.File("turned.jpg");
  test::WriteFile(turned, SourceJpeg(48, 32, upright_needed));
  // The px=100 case leaves the size alone, so the mere presence of a second command rules out the
  // lossless path. With px=50, 48 x 32 becomes 24 x 16, and the right turn makes that 16 x 24.
  struct Case {
    std::string source;
    std::vector<std::string> commands;
    int width, height;
  } cases[] = {
      {source, {"t=3,Type=2,UnLoss=1", "t=1,Size=1,px=100"}, 32, 48},  // not last
      // Not first: the turn keeps the halving before it.
      {source, {"t=1,Size=1,px=50", "t=3,Type=2,UnLoss=1"}, 16, 24},
      {source, {"t=3,Type=2,UnLoss=0"}, 32, 48},
      {source, {"t=3,Type=2"}, 32, 48},
      {source, {"t=3,Type=5,UnLoss=1"}, 48, 32},  // no such turn: saved unturned
      // Loaded upright (32 x 48) from its EXIF orientation, then turned right.
      {turned, {"t=3,Type=2,UnLoss=1"}, 48, 32},
  };
  for (const Case& c : cases) {
    const RunSummary summary = RunInto(c.source, c.commands);
    EXPECT_EQ(summary.saved, 1) << c.commands[0];
    const auto out = ReadJpegFileInfo(Out(fs::path(c.source).filename().string()));
    EXPECT_EQ(out.width, c.width) << c.commands[0];
    EXPECT_EQ(out.height, c.height) << c.commands[0];
    // The size alone could not tell the two paths apart, since a lossless turn would also give 32
    // x 48. The table does: 85 means re-encoded, while moved blocks would still carry the table of
    // quality 95.
    EXPECT_EQ(out.luminance_table, LuminanceTableForQuality(85)) << c.commands[0];
  }
}

TEST_F(RotateTest, PartialBlocksFallBackToPixels) {
  // 33 x 17 is no whole number of 16 x 16 blocks: the perfect transform refuses.
  const std::string source = dir_.File("odd.jpg");
  test::WriteFile(source, fixtures::WriteJpeg(
                              33, 17, 3,
                              fixtures::BlockSamples(33, 17,
                                                     [](int bx, int by) {
                                                       // The colour depends on the block indices alone,
                                                       // unlike the noise in SourceJpeg, which keeps the
                                                       // loss from re-encoding small enough for the limit
                                                       // below.
                                                       return std::array<std::uint8_t, 3>{
                                                           static_cast<std::uint8_t>(bx * 60),
                                                           static_cast<std::uint8_t>(by * 90), 40};
                                                     }),
                              {.quality = kSourceQuality}));
  const std::string reference = dir_.File("reference.jpg");
  // jpegtran is expected to fail on this size, so its error message is discarded.
  EXPECT_NE(std::system(("jpegtran -perfect -rotate 90 -outfile " + reference + " " + source +
                         " 2>/dev/null")
                            .c_str()),
            0);
  const Bitmap before = Load(source);
  EXPECT_EQ(RunInto(source, {"t=3,Type=2,UnLoss=1"}).saved, 1);
  const Bitmap after = Load(Out("odd.jpg"));
  ASSERT_EQ(after.width(), 17);
  ASSERT_EQ(after.height(), 33);
  EXPECT_EQ(ReadJpegFileInfo(Out("odd.jpg")).luminance_table, LuminanceTableForQuality(85));
  // A right turn: new (x, y) from old (y, h - 1 - x); the re-encoding changes values a
  // little.
  long long difference = 0;
  // The new top-left pixel is compared with row 16, column 0 of the source, its bottom-left
  // corner.
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 17; ++x)
      for (int c = 0; c < 3; ++c)
        difference += std::abs(after.row(y)[x * 3 + c] - before.row(16 - x)[y * 3 + c]);
  // This is the mean error over 33 * 17 * 3 = 1683 values. With integer division the limit holds
  // while the sum stays below 1683 * 8 = 13464.
  EXPECT_LT(difference / (33 * 17 * 3), 8);
}

}  // namespace
}  // namespace zelu
