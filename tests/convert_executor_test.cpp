/*
 * Converts a small JPEG, or a PNG in one case, through the standard run and checks which files
 * appear. Run empties the output folder first, so Outputs lists the results of the latest run
 * alone. A convert command takes effect only as the last command.
 */
#include "engine/operations/convert/convert_executor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/formats/picture_loader.h"
#include "engine/operations/convert/convert_formats.h"
#include "operation_fixtures.h"
#include "test_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

class ConvertTest : public ::testing::Test {
 protected:
  ConvertTest() : out_(dir_.File("out")), source_(dir_.File("photo.jpg")) {
    fs::create_directory(out_);
    test::WriteFile(source_, fixtures::WriteJpeg(60, 40, 3, test::CellNoiseSamples(60, 40, 4, 2)));
  }

  RunSummary Run(const std::vector<std::string>& commands, BatchInfo info = {}) {
    // Without this, files from an earlier run would show up in Outputs, which matters to tests
    // that call Run in a loop.
    fs::remove_all(out_);
    fs::create_directory(out_);
    info.save_to_type = SaveTo::kDestinationFolder;
    info.save_to = out_;
    test::RecordingHost host;
    return test::RunStandard({source_}, commands, info, host);
  }

  std::vector<std::string> Outputs() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // Must stay declared before out_ and source_, whose initialisers build their paths from it.
  test::ScratchFolder dir_;
  std::string out_;
  std::string source_;
};

TEST_F(ConvertTest, ResizeThenConvertToPng) {
  const RunSummary summary = Run({"t=1,Size=0,px=30/0", "t=2,Type=3"});
  EXPECT_EQ(summary.saved, 1);
  ASSERT_EQ(Outputs(), std::vector<std::string>{"photo.png"});
  const std::string png = test::ReadBytes(dir_.File("out/photo.png"));
  // The PNG signature starts with the byte 0x89, and the letters follow it.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  Bitmap bitmap;
  ASSERT_TRUE(LoadPicture(bitmap, dir_.File("out/photo.png"), 1));
  EXPECT_EQ(bitmap.width(), 30);
  EXPECT_EQ(bitmap.height(), 20);
}

TEST_F(ConvertTest, EveryFormatGetsItsExtension) {
  for (int type = 0; type < 15; ++type) {
    const std::string extension(ConvertFormatAt(type)->extension);
    const RunSummary summary = Run({"t=2,Type=" + std::to_string(type)});
    EXPECT_EQ(summary.saved, 1) << extension;
    EXPECT_EQ(Outputs(), std::vector<std::string>{"photo" + extension});
  }
}

// A number outside the list is passed over without a failure; text that is not a number marks the
// command as malformed.
TEST_F(ConvertTest, TypesOutsideTheListSaveNothing) {
  for (const char* command : {"t=2,Type=15", "t=2,Type=-1"}) {
    const RunSummary summary = Run({command});
    EXPECT_EQ(summary.saved + summary.save_failed, 0) << command;
    EXPECT_TRUE(Outputs().empty()) << command;
  }
  EXPECT_TRUE(Run({"t=2,Type=png"}).malformed_command);
}

TEST_F(ConvertTest, ANotLastConvertDoesNothing) {
  Run({"t=2,Type=3", "t=1,Size=1,px=50"});
  // The resize is last and saves in the source's own format, so the .jpg name stays.
  EXPECT_EQ(Outputs(), std::vector<std::string>{"photo.jpg"});
}

TEST_F(ConvertTest, SaveAsJpegSettingDoesNotApply) {
  BatchInfo jpeg_on;
  jpeg_on.save_to_jpeg = true;
  // The convert command's PNG wins over save_to_jpeg.
  Run({"t=2,Type=3"}, jpeg_on);
  EXPECT_EQ(Outputs(), std::vector<std::string>{"photo.png"});

  // The other direction: a PNG source becomes a JPEG with the setting left off.
  source_ = dir_.File("picture.png");
  test::WriteTestPng(source_, 20, 10);
  Run({"t=2,Type=1"});
  EXPECT_EQ(Outputs(), std::vector<std::string>{"picture.jpg"});
}

}  // namespace
}  // namespace zelu
