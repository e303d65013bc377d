#include "engine/operations/text/text_executor.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/formats/picture_loader.h"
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

enum class Cover { kBare, kEdge, kFull };

// A block of text lines as FreeType draws the unhinted glyphs itself, for expectations
// that do not come from the renderer: which design pixels the glyphs cover wholly, partly
// or not at all. Lines start half a space in and lie a line height apart, each baseline the
// font's ascent below the line's top; the block is nearest(1.1 x the widest line with a
// space in front) wide and one pixel taller than its lines, and leaves room for a shadow
// 1 pixel right and down (the offsets stay without one). ASCII text without kerning pairs,
// so that the advances are FreeType's own.
class ReferenceBlock {
 public:
  ReferenceBlock(const char* family, int pixel_height, const std::vector<std::string>& lines) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string file = FontFile(family);
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, pixel_height) != 0) {
      ADD_FAILURE() << "FreeType cannot load " << file;
    } else {
      Draw(library, face, lines);
    }
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  Cover at(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? Cover::kBare : cover_[y * width_ + x];
  }

 private:
  static constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  static constexpr int kShadowOffset = 1;

  static std::string FontFile(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
  }

  // The advance of text in 26.6 pixels.
  static FT_Pos Advance(FT_Face face, const std::string& text) {
    FT_Pos advance = 0;
    for (const char c : text)
      if (FT_Load_Char(face, static_cast<unsigned char>(c), kLoadFlags) == 0)
        advance += face->glyph->advance.x;
    return advance;
  }

  void Draw(FT_Library library, FT_Face face, const std::vector<std::string>& lines) {
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int line_height =
        static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    const auto whole_pixels = [](FT_Pos advance) { return static_cast<int>((advance + 32) >> 6); };
    int widest = 0;
    for (const std::string& line : lines)
      widest = std::max(widest, whole_pixels(Advance(face, " " + line)));
    width_ = static_cast<int>(std::nearbyint(widest * 1.1)) + kShadowOffset;
    height_ = static_cast<int>(lines.size()) * line_height + kShadowOffset + 1;
    cover_.assign(static_cast<std::size_t>(width_) * height_, Cover::kBare);
    const FT_Pos line_start = FT_Pos{whole_pixels(Advance(face, " ")) / 2} * 64;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const int baseline = static_cast<int>(k) * line_height + ascent;
      FT_Pos pen = line_start;
      for (const char c : lines[k]) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), kLoadFlags) != 0) continue;
        FT_GlyphSlot glyph = face->glyph;
        const FT_Pos advance = glyph->advance.x;
        FT_Outline_Translate(&glyph->outline, pen, 0);
        Marker marker{this, baseline};
        FT_Raster_Params params{};
        params.source = &glyph->outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
        params.gray_spans = Marker::Spans;
        params.user = &marker;
        FT_Outline_Render(library, &glyph->outline, &params);
        pen += advance;
      }
    }
  }

  // Notes the coverage of the spans FreeType renders; their row 0 lies just above the
  // baseline.
  struct Marker {
    ReferenceBlock* block;
    int baseline;

    static void Spans(int y, int count, const FT_Span* spans, void* user) {
      const Marker& marker = *static_cast<const Marker*>(user);
      ReferenceBlock& block = *marker.block;
      const int row = marker.baseline - 1 - y;
      if (row < 0 || row >= block.height_) return;
      for (int i = 0; i < count; ++i)
        for (int x = std::max<int>(spans[i].x, 0);
             x < std::min<int>(spans[i].x + spans[i].len, block.width_); ++x) {
          Cover& cover = block.cover_[row * block.width_ + x];
          if (spans[i].coverage == 255) cover = Cover::kFull;
          if (cover == Cover::kBare) cover = Cover::kEdge;
        }
    }
  };

  int width_ = 0;
  int height_ = 0;
  std::vector<Cover> cover_;
};

// Whether output shows block over source with its top-left corner at (left, top), enlarged
// by scale 1 or 2: a pixel whose design pixels are all wholly covered has the text colour,
// one whose design pixels are all bare keeps the source's colour. Enlarged, a pixel may take
// from the design pixels around its own as well; the glyphs' edges are left out.
::testing::AssertionResult ShowsBlock(const Bitmap& output, const Bitmap& source,
                                      const ReferenceBlock& block, int left, int top, int scale,
                                      Rgb colour) {
  if (output.width() != source.width() || output.height() != source.height() ||
      output.bytes_per_pixel() != 3 || source.bytes_per_pixel() != 3)
    return ::testing::AssertionFailure() << "not two 24-bit pictures of one size";
  const int reach = scale == 1 ? 0 : 1;
  const auto design = [scale](int offset) {
    return offset >= 0 ? offset / scale : -((scale - 1 - offset) / scale);
  };
  int full = 0;
  int bare = 0;
  for (int y = 0; y < output.height(); ++y)
    for (int x = 0; x < output.width(); ++x) {
      const int dx = design(x - left);
      const int dy = design(y - top);
      bool all_full = true;
      bool all_bare = true;
      for (int v = dy - reach; v <= dy + reach; ++v)
        for (int u = dx - reach; u <= dx + reach; ++u) {
          all_full = all_full && block.at(u, v) == Cover::kFull;
          all_bare = all_bare && block.at(u, v) == Cover::kBare;
        }
      const std::uint8_t* got = output.row(y) + 3 * x;
      const std::uint8_t* was = source.row(y) + 3 * x;
      if (all_full) {
        ++full;
        if (got[0] != colour.blue || got[1] != colour.green || got[2] != colour.red)
          return ::testing::AssertionFailure()
                 << "(" << x << ", " << y << ") is not the text colour";
      } else if (all_bare) {
        ++bare;
        if (!std::equal(got, got + 3, was))
          return ::testing::AssertionFailure() << "(" << x << ", " << y << ") has changed";
      }
    }
  if (full == 0 || bare == 0)
    return ::testing::AssertionFailure() << full << " covered and " << bare << " bare pixels";
  return ::testing::AssertionSuccess();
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
  const ReferenceBlock block("DejaVu Sans", 32, {"Zelu"});  // 24 points at 96 dpi
  const int w = 2 * block.width();
  const int h = 2 * block.height();
  EXPECT_TRUE(ShowsBlock(output, Load(source), block, 400 - w - 20, 200 - h - 40, 2, {255, 0, 0}));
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
  const auto shows = [&](const std::string& text) {
    // 20 points at 96 dpi, in the top-left corner.
    return ShowsBlock(output, Load(source), ReferenceBlock("DejaVu Sans", 27, {text}), 0, 0, 1,
                      {0, 0, 0});
  };
  EXPECT_TRUE(shows("a--b/-c"));
  EXPECT_FALSE(shows("a-~b/~c"));
}

TEST(AddText, TokensLineBreaksAndVerticalText) {
  test::ScratchFolder dir;
  const std::string source = dir.File("summer.png");
  WriteSourcePng(source, 240, 240);
  // Alignment 3: the two lines "summer" and "01 240" become columns, read as the rows
  // "s0", "u1", "m ", "m2", "e4" and "r0".
  const std::string command =
      "t=4,\"Word=<原文件名>>`^<序号> <图像:宽度>\",Pos=4/0/0,SrcW=240,"
      "\"Font=DejaVu Sans/18/$00008000\",\"FontStyle=0/3/0/0/0/0/0/0/0/0\"";
  ASSERT_EQ(RunScheme(dir, source, command).saved, 1);
  // 18 points at 96 dpi, centred; $00BBGGRR is green 128.
  const ReferenceBlock block("DejaVu Sans", 24, {"s0", "u1", "m ", "m2", "e4", "r0"});
  EXPECT_TRUE(ShowsBlock(Load(dir.File("out/summer.png")), Load(source), block,
                         (240 - block.width()) / 2, (240 - block.height()) / 2, 1, {0, 128, 0}));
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
