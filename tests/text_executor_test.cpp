#include "engine/operations/text/text_executor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/formats/picture_loader.h"
#include "engine/imaging/text/text_layout.h"
#include "engine/operations/standard_operations.h"
#include "engine/operations/text/text_block.h"
#include "pixel_fixtures.h"
#include "recording_host.h"
#include "test_operations.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

const std::string kPlainStyle = "\"FontStyle=0/0/0/0/0/0/0/0/0/0\"";

// Runs the scheme text on one picture, saving into out/; the registry is the standard
// one plus code 9, which only finishes (saves when last).
RunSummary RunScheme(const test::ScratchFolder& dir, const std::string& source,
                     const std::string& scheme_text) {
  fs::create_directories(dir.File("out"));
  BatchInfo info;
  info.save_to_type = SaveTo::kDestinationFolder;
  info.save_to = dir.File("out");
  OperationRegistry registry;
  AddStandardOperations(registry);
  test::AddTestOperation(registry, 9,
                         [](ExecutorContext& context, const OperationCommand&) {
                           context.Finish();
                         });
  test::RecordingHost host;
  return RunBatch({source}, SplitSchemeText(scheme_text), info, host, registry);
}

// A picture of many colours, so that any painting shows.
void WriteSourcePng(const std::string& path, int width, int height) {
  test::WriteTestPng(path, width, height, 0);
}

Bitmap Load(const std::string& path) {
  Bitmap picture;
  EXPECT_TRUE(LoadPicture(picture, path, 1)) << path;
  return picture;
}

// The renderer as the command sets it up, for drawing the expected picture.
TKorImageFont RendererFor(const std::string& command) {
  TKorImageFont renderer;
  ConfigureRenderer(ReadTextCommand(OperationCommand(command)), renderer);
  return renderer;
}

TEST(AddText, BottomRightWithOffsetsOnAPictureTwiceTheSampleWidth) {
  test::ScratchFolder dir;
  const std::string source = dir.File("wide.png");
  WriteSourcePng(source, 400, 200);
  const std::string command =
      "t=4,\"Word=Zelu\",Pos=8/10/20,SrcW=200,\"Font=DejaVu Sans/24/clRed\"," + kPlainStyle;
  const RunSummary summary = RunScheme(dir, source, command);
  ASSERT_EQ(summary.saved, 1);
  const Bitmap output = Load(dir.File("out/wide.png"));

  // The block of w x h designed pixels counts nearest(2w) x nearest(2h); its right edge
  // lies 2 x 10 and its bottom edge 2 x 20 pixels inside the picture.
  TKorImageFont renderer = RendererFor(command);
  renderer.Render("Zelu");
  const int w = 2 * renderer.text_mask().width();
  const int h = 2 * renderer.text_mask().height();
  renderer.set_position(400 - w - 20, 200 - h - 40);
  Bitmap expected = Load(source);
  renderer.DrawOn(expected, 2.0);
  EXPECT_TRUE(testing::SamePixels(output, expected));
  EXPECT_FALSE(testing::SamePixels(output, Load(source)));
}

TEST(AddText, TwoHyphensInTheTextAreDrawnAsWritten) {
  test::ScratchFolder dir;
  const std::string source = dir.File("p.png");
  WriteSourcePng(source, 200, 80);
  const std::string command =
      "t=4,\"Word=a--b/-c\",Pos=0/0/0,SrcW=200,\"Font=DejaVu Sans/20/clBlack\"," + kPlainStyle;
  ASSERT_EQ(RunScheme(dir, source, command).saved, 1);
  const Bitmap output = Load(dir.File("out/p.png"));
  const auto drawn = [&](const std::string& text) {
    TKorImageFont renderer = RendererFor(command);
    renderer.Render(text);
    Bitmap picture = Load(source);
    renderer.DrawOn(picture, 1.0);
    return picture;
  };
  EXPECT_TRUE(testing::SamePixels(output, drawn("a--b/-c")));
  EXPECT_FALSE(testing::SamePixels(output, drawn("a-~b/~c")));
}

TEST(AddText, TokensLineBreaksAndVerticalText) {
  test::ScratchFolder dir;
  const std::string source = dir.File("holiday.png");
  WriteSourcePng(source, 160, 160);
  // Alignment 3: the two lines "holiday" and "01 160" become columns.
  const std::string command =
      "t=4,\"Word=<原文件名>>`^<序号> <图像:宽度>\",Pos=4/0/0,SrcW=160,"
      "\"Font=宋体/12/$00008000\",\"FontStyle=1/3/0/0/0/0/0/0/0/1-2-2-clGray\"";
  ASSERT_EQ(RunScheme(dir, source, command).saved, 1);
  TKorImageFont renderer = RendererFor(command);
  renderer.Render(VerticalLayout("holiday\n01 160", 3));
  Bitmap expected = Load(source);
  renderer.set_position((160 - renderer.text_mask().width()) / 2,
                        (160 - renderer.text_mask().height()) / 2);
  renderer.DrawOn(expected, 1.0);
  EXPECT_TRUE(testing::SamePixels(Load(dir.File("out/holiday.png")), expected));
}

TEST(AddText, AnEmptyTextLeavesThePictureUnsaved) {
  test::ScratchFolder dir;
  const std::string source = dir.File("p.png");
  WriteSourcePng(source, 50, 50);
  const RunSummary summary = RunScheme(
      dir, source,
      "t=4,\"Word=<EXIF:制造商>\",Pos=8/0/0,SrcW=50,\"Font=DejaVu Sans/24/clRed\"," + kPlainStyle);
  EXPECT_EQ(summary.saved, 0);
  EXPECT_TRUE(fs::is_empty(dir.File("out")));
  // Before another command that saves, the picture comes out unchanged.
  RunScheme(dir, source,
            "t=4,\"Word=<EXIF:制造商>\",Pos=8/0/0,SrcW=50,\"Font=DejaVu Sans/24/clRed\"," +
                kPlainStyle + "\nt=9");
  EXPECT_TRUE(testing::SamePixels(Load(dir.File("out/p.png")), Load(source)));
}

TEST(AddText, AMalformedFieldEndsTheCommandOnly) {
  test::ScratchFolder dir;
  const std::string source = dir.File("p.png");
  WriteSourcePng(source, 60, 40);
  const std::string font = "\"Font=DejaVu Sans/24/clRed\",";
  const std::vector<std::string> malformed = {
      "t=4,\"Word=x\",Pos=8/0/0," + font + kPlainStyle,
      "t=4,\"Word=x\",Pos=8/0/0,SrcW=0," + font + kPlainStyle,
      "t=4,\"Word=x\",Pos=8/0/0,SrcW=-60," + font + kPlainStyle,
      "t=4,\"Word=x\",Pos=8/a/0,SrcW=60," + font + kPlainStyle,
      "t=4,\"Word=x\",Pos=8/0/0,SrcW=60,\"Font=DejaVu Sans/24\"," + kPlainStyle,
      "t=4,\"Word=x\",Pos=8/0/0,SrcW=60," + font + "\"FontStyle=0/0/0\"",
  };
  for (const std::string& command : malformed) {
    fs::remove_all(dir.File("out"));
    const RunSummary alone = RunScheme(dir, source, command);
    EXPECT_EQ(alone.saved, 0) << command;
    EXPECT_TRUE(alone.error.empty()) << command;
    EXPECT_TRUE(fs::is_empty(dir.File("out"))) << command;
    // The run goes on with the next command, which saves the unchanged picture.
    EXPECT_EQ(RunScheme(dir, source, command + "\nt=9").saved, 1) << command;
    EXPECT_TRUE(testing::SamePixels(Load(dir.File("out/p.png")), Load(source))) << command;
  }
}

TEST(AddText, RotationsOfWholeTurnsAreNotApplied) {
  for (const int degrees : {360, -360, 720, 0}) {
    TKorImageFont renderer;
    ConfigureRenderer(
        ReadTextCommand(OperationCommand("t=4,\"Word=x\",Pos=8/0/0,SrcW=60,\"Font=A/24/clRed\","
                                         "\"FontStyle=1/0/0/0/0/0/0/" +
                                         std::to_string(degrees) + "/0/0\"")),
        renderer);
    EXPECT_FALSE(renderer.rotate()) << degrees;
  }
  for (const char* degrees : {"30", "~30", "90", "359"}) {
    TKorImageFont renderer;
    ConfigureRenderer(ReadTextCommand(OperationCommand(
                          std::string("t=4,\"Word=x\",Pos=8/0/0,SrcW=60,\"Font=A/24/clRed\","
                                      "\"FontStyle=1/0/0/0/0/0/0/") +
                          degrees + "/0/0\"")),
                      renderer);
    EXPECT_TRUE(renderer.rotate()) << degrees;
  }
}

TEST(AddText, TheCommandSetsUpTheRenderer) {
  TKorImageFont renderer;
  ConfigureRenderer(
      ReadTextCommand(OperationCommand("t=4,\"Word=x\",Pos=8/0/0,SrcW=60,\"Font=宋体/big/clRed\","
                                       "\"FontStyle=1/2/1/1/1/1/50/~45/1/1-~2-3-clBtnShadow\"")),
      renderer);
  EXPECT_EQ(renderer.font().name, "宋体");
  EXPECT_EQ(renderer.font().pixel_height, 32);  // 24 points at 96 dpi
  EXPECT_TRUE(renderer.font().bold && renderer.font().italic && renderer.font().underline &&
              renderer.font().strike_out);
  EXPECT_EQ(renderer.text_color(), (Rgb{255, 0, 0}));
  EXPECT_EQ(renderer.smooth_factor(), 3);
  EXPECT_EQ(renderer.align(), 2);
  EXPECT_EQ(renderer.transparency(), 128);
  EXPECT_EQ(renderer.rotate_angle(), -45);
  EXPECT_TRUE(renderer.hollow());
  EXPECT_TRUE(renderer.shadow());
  EXPECT_EQ(renderer.shadow_offset_x(), -2);
  EXPECT_EQ(renderer.shadow_offset_y(), 3);
  EXPECT_EQ(renderer.shadow_color(), (Rgb{160, 160, 160}));
  // Without a shadow the default offsets of 1 and 1 stay.
  TKorImageFont plain;
  ConfigureRenderer(ReadTextCommand(OperationCommand(
                        "t=4,\"Word=x\",Pos=8/0/0,SrcW=60,\"Font=A/9/clRed\"," + kPlainStyle)),
                    plain);
  EXPECT_EQ(plain.smooth_factor(), 1);
  EXPECT_EQ(plain.font().pixel_height, 12);
  EXPECT_FALSE(plain.shadow());
  EXPECT_EQ(plain.shadow_offset_x(), 1);
  EXPECT_EQ(plain.shadow_offset_y(), 1);
}

}  // namespace
}  // namespace zelu
