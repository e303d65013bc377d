#include "engine/imaging/text/image_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/imaging/text/text_face.h"
#include "engine/imaging/text/text_layout.h"
#include "engine/operations/text/text_block.h"
#include "pixel_fixtures.h"

namespace zelu {
namespace {

TKorImageFont Renderer(const std::string& name, int pixels, int smooth_factor) {
  TKorImageFont renderer;
  renderer.font().name = name;
  renderer.font().pixel_height = pixels;
  renderer.set_smooth_factor(smooth_factor);
  return renderer;
}

int MinSample(const Bitmap& mask) {
  int least = 255;
  for (int y = 0; y < mask.height(); ++y)
    for (int i = 0; i < mask.width() * 3; ++i) least = std::min<int>(least, mask.row(y)[i]);
  return least;
}

// Ink-weighted mean column: ink is 255 minus the red sample.
double InkCentreX(const Bitmap& mask) {
  double weight = 0;
  double sum = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const int ink = 255 - mask.row(y)[3 * x + 2];
      weight += ink;
      sum += static_cast<double>(ink) * x;
    }
  return sum / weight;
}

// A picture of many colours, so that any painting shows.
Bitmap Picture(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x * 3);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(x + y);
    }
  return picture;
}

TEST(TKorImageFont, SetTransparencyAndHollowPen) {
  TKorImageFont renderer;
  const struct {
    int percent, amount;
  } cases[] = {{100, 256}, {50, 128}, {0, 0}, {25, 64}, {1, 3}, {33, 84}, {99, 253}};
  for (const auto& c : cases) {
    renderer.SetTransparency(c.percent);
    EXPECT_EQ(renderer.transparency(), c.amount) << c.percent;  // nearest(percent x 2.56)
  }
  EXPECT_EQ(renderer.pen_width(), 2);
  renderer.SetHollow(true);
  EXPECT_EQ(renderer.pen_width(), 6);
  renderer.SetHollow(false);
  EXPECT_EQ(renderer.pen_width(), 2);
}

TEST(TKorImageFont, TransparencyLightensBothMasks) {
  const auto render = [](int percent) {
    TKorImageFont renderer = Renderer("DejaVu Sans", 60, 1);
    renderer.font().bold = true;
    renderer.set_shadow(true);
    renderer.set_shadow_color({0, 0, 255});
    renderer.set_text_color({255, 0, 0});
    renderer.SetTransparency(percent);
    renderer.Render("批A");
    return renderer;
  };
  // 0 %: the bold strokes hold full ink (0), the shadow its pass grey at most.
  TKorImageFont opaque = render(0);
  EXPECT_EQ(MinSample(opaque.text_mask()), 0);
  EXPECT_GE(MinSample(opaque.shadow_mask()), kShadowPassGrey);
  EXPECT_LT(MinSample(opaque.shadow_mask()), 255);
  // 50 %: 128 is added, so full ink becomes 128 and covers by (255 - 128) / 255.
  TKorImageFont half = render(50);
  EXPECT_EQ(MinSample(half.text_mask()), 128);
  Bitmap white(half.text_mask().width(), half.text_mask().height());
  white.Fill(255, 255, 255);
  half.set_shadow(false);
  half.DrawOn(white, 1.0);
  // Where the mask is 128 the white target moves to 255 + 127 x (0 - 255) div 255 = 128
  // in green and blue and keeps red.
  bool found = false;
  for (int y = 0; y < white.height() && !found; ++y)
    for (int x = 0; x < white.width() && !found; ++x)
      if (half.text_mask().row(y)[3 * x] == 128) {
        const std::uint8_t* p = white.row(y) + 3 * x;
        EXPECT_EQ(p[0], 128);
        EXPECT_EQ(p[1], 128);
        EXPECT_EQ(p[2], 255);
        found = true;
      }
  EXPECT_TRUE(found);
  // 100 %: every sample is 255 and neither text nor shadow changes the picture.
  TKorImageFont clear = render(100);
  EXPECT_EQ(MinSample(clear.text_mask()), 255);
  EXPECT_EQ(MinSample(clear.shadow_mask()), 255);
  Bitmap picture = Picture(120, 90);
  const Bitmap before = picture.Clone();
  clear.set_position(3, 4);
  clear.DrawOn(picture, 1.0);
  EXPECT_TRUE(testing::SamePixels(picture, before));
}

TEST(TKorImageFont, NegativeShadowOffsetMovesTheTextRight) {
  const auto render = [](int dx) {
    TKorImageFont renderer = Renderer("DejaVu Sans", 40, 1);
    renderer.set_shadow(true);
    renderer.set_shadow_offset(dx, 0);
    renderer.Render("Zelu");
    return renderer;
  };
  const TKorImageFont left = render(-4);  // shadow to the left of the text
  const TKorImageFont right = render(4);  // shadow to the right
  // The block grows by |offset| either way.
  ASSERT_EQ(left.text_mask().width(), right.text_mask().width());
  // The text of the negative offset is the other's text moved 4 pixels right.
  const Bitmap& moved = left.text_mask();
  const Bitmap& still = right.text_mask();
  for (int y = 0; y < moved.height(); ++y) {
    for (int x = 0; x < 4; ++x) ASSERT_EQ(moved.row(y)[3 * x], 255);
    for (int x = 4; x < moved.width(); ++x)
      ASSERT_EQ(moved.row(y)[3 * x], still.row(y)[3 * (x - 4)]) << x << "," << y;
  }
  // The shadow lies 4 pixels to the left of the text, or to the right.
  EXPECT_NEAR(InkCentreX(left.text_mask()) - InkCentreX(left.shadow_mask()), 4, 1.0);
  EXPECT_NEAR(InkCentreX(right.text_mask()) - InkCentreX(right.shadow_mask()), -4, 1.0);
}

TEST(TKorImageFont, SmoothFactorThreeReducesTheEnlargedDrawing) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 20, 3);
  renderer.set_shadow(true);
  renderer.set_shadow_offset(2, -1);
  renderer.Render("Zelu\n批量处理");
  // Measured at three times the size.
  FontSettings enlarged = renderer.font();
  enlarged.pixel_height = 60;
  TextFace face(enlarged);
  EXPECT_EQ(renderer.line_height(), face.line_height());
  EXPECT_EQ(renderer.max_line_width(),
            std::max(face.TextWidth(" Zelu"), face.TextWidth(" 批量处理")));
  // Drawing size: nearest(width x 1.1) + |2 x 3| + 5 by 2 lines + |-1 x 3| + 5, then div 3.
  const int width = testing::Nearest(renderer.max_line_width() * 1.1) + 6 + 5;
  const int height = 2 * renderer.line_height() + 3 + 5;
  EXPECT_EQ(renderer.text_mask().width(), width / 3);
  EXPECT_EQ(renderer.text_mask().height(), height / 3);
  EXPECT_EQ(renderer.shadow_mask().width(), width / 3);
  EXPECT_EQ(renderer.shadow_mask().height(), height / 3);
  EXPECT_EQ(renderer.lines(), (std::vector<std::string>{"Zelu", "批量处理"}));
}

TEST(TKorImageFont, HollowStrokeWidthWithAndWithoutSmoothing) {
  // The full block's left edge stroked with the 6-pixel pen: 6 pixels at size, about 2
  // after a reduction by 3.
  const auto band = [](int factor) {
    TKorImageFont renderer = Renderer("DejaVu Sans", 90, factor);
    renderer.SetHollow(true);
    renderer.Render("█");
    const Bitmap& mask = renderer.text_mask();
    const int mid = mask.height() / 2;
    int dark = 0;
    for (int x = 0; x < mask.width() / 2; ++x) dark += mask.row(mid)[3 * x] < 128;
    return dark;
  };
  EXPECT_GE(band(1), 5);
  EXPECT_LE(band(1), 7);
  EXPECT_GE(band(3), 1);
  EXPECT_LE(band(3), 3);
}

TEST(TKorImageFont, EmptyTextAndNoLinesDrawNothing) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 20, 3);
  renderer.Render("");
  EXPECT_TRUE(renderer.lines().empty());
  EXPECT_TRUE(renderer.text_mask().empty());
  Bitmap picture = Picture(30, 20);
  const Bitmap before = picture.Clone();
  renderer.DrawOn(picture, 1.0);
  EXPECT_TRUE(testing::SamePixels(picture, before));
}

TEST(TKorImageFont, RotationOfZeroKeepsTheMasksAndQuarterTurnsSwapSides) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 30, 1);
  renderer.set_shadow(true);
  renderer.Render("Zelu");
  const Bitmap text = renderer.text_mask().Clone();
  const Bitmap shadow = renderer.shadow_mask().Clone();
  renderer.set_rotate(true);
  renderer.set_rotate_angle(0);
  Bitmap picture = Picture(200, 100);
  renderer.DrawOn(picture, 1.0);
  EXPECT_TRUE(testing::SamePixels(renderer.text_mask(), text));
  EXPECT_TRUE(testing::SamePixels(renderer.shadow_mask(), shadow));

  renderer.Render("Zelu");
  renderer.set_rotate_angle(90);
  renderer.DrawOn(picture, 1.0);
  EXPECT_EQ(renderer.text_mask().width(), text.height());
  EXPECT_EQ(renderer.text_mask().height(), text.width());
  // Clockwise: the text mask's top row is the unturned mask's left column read upward.
  for (int x = 0; x < text.height(); ++x)
    EXPECT_EQ(renderer.text_mask().row(0)[3 * x], text.row(text.height() - 1 - x)[0]);
}

TEST(TKorImageFont, ScaledDrawingAndClipping) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 24, 1);
  renderer.set_text_color({0, 0, 0});
  renderer.Render("Zelu");
  const Bitmap mask = renderer.text_mask().Clone();
  // Scale 2: the mask drawn covers nearest(2w) x nearest(2h) pixels from the position.
  Bitmap white(300, 200);
  white.Fill(255, 255, 255);
  renderer.set_position(10, 20);
  renderer.DrawOn(white, 2.0);
  int right = -1;
  int bottom = -1;
  int left = 300;
  int top = 200;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (white.row(y)[3 * x] < 255) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        top = std::min(top, y);
      }
  EXPECT_GE(left, 10);
  EXPECT_GE(top, 20);
  EXPECT_LT(right, 10 + 2 * mask.width());
  EXPECT_LT(bottom, 20 + 2 * mask.height());
  EXPECT_GT(right - left, mask.width());  // larger than the unscaled ink

  // Wholly outside: nothing changes. Partly outside: clipped, no failure.
  for (const auto& [x, y] : {std::pair{-1000, 0}, std::pair{0, 500}, std::pair{-20, -10}}) {
    renderer.Render("Zelu");
    Bitmap picture = Picture(60, 40);
    const Bitmap before = picture.Clone();
    renderer.set_position(x, y);
    renderer.DrawOn(picture, 1.0);
    EXPECT_EQ(static_cast<bool>(testing::SamePixels(picture, before)), x == -1000 || y == 500)
        << x << "," << y;
  }
}

TEST(TKorImageFont, FailuresWhileDrawingAreSwallowed) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 24, 1);
  renderer.Render("Zelu");
  Bitmap picture = Picture(50, 50);
  const Bitmap before = picture.Clone();
  // A scale whose masks would exceed the pixel limit: nothing drawn, nothing thrown.
  EXPECT_NO_THROW(renderer.DrawOn(picture, 1e7));
  EXPECT_NO_THROW(renderer.DrawOn(picture, -2));
  // One so small that the scaled masks have no pixels left draws nothing either.
  EXPECT_NO_THROW(renderer.DrawOn(picture, 0.001));
  EXPECT_TRUE(testing::SamePixels(picture, before));
}

TEST(TKorImageFont, TextMaskFailuresReachTheCaller) {
  TKorImageFont renderer = Renderer("DejaVu Sans", 100000, 3);
  EXPECT_ANY_THROW(renderer.Render("Zelu"));
  TKorImageFont far = Renderer("DejaVu Sans", 20, 1);
  far.set_shadow_offset(2'000'000'000, 0);
  EXPECT_ANY_THROW(far.Render("Zelu"));
}

TEST(TKorImageFont, RenderersOnSeveralThreadsAgree) {
  const auto render = [] {
    TKorImageFont renderer = Renderer("宋体", 24, 3);
    renderer.set_shadow(true);
    renderer.SetHollow(true);
    renderer.Render("批量处理 Zelu\n2026");
    return renderer.text_mask().Clone();
  };
  const Bitmap serial = render();
  std::vector<Bitmap> results(4);
  std::vector<std::thread> threads;
  for (Bitmap& result : results) threads.emplace_back([&result, &render] { result = render(); });
  for (std::thread& thread : threads) thread.join();
  for (const Bitmap& result : results) EXPECT_TRUE(testing::SamePixels(result, serial));
}

// Writes the sample picture for a look: a Chinese face, hollow, with shadow, turned 30
// degrees clockwise, into the working folder (the build folder under ctest).
TEST(TKorImageFont, SamplePictureHollowShadowTurned) {
  Bitmap background(640, 360);
  for (int y = 0; y < background.height(); ++y)
    for (int x = 0; x < background.width(); ++x) {
      std::uint8_t* p = background.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(200 + x * 55 / 640);
      p[1] = static_cast<std::uint8_t>(230 - y * 40 / 360);
      p[2] = 240;
    }
  const auto draw = [&background](bool shadow) {
    TKorImageFont renderer = Renderer("宋体", PixelsForPoints(40), 3);
    renderer.set_text_color({200, 30, 30});
    renderer.set_shadow(shadow);
    renderer.set_shadow_offset(3, 3);
    renderer.set_shadow_color({40, 40, 40});
    renderer.SetHollow(true);
    renderer.set_rotate(true);
    renderer.set_rotate_angle(30);
    renderer.Render("批量处理 Zelu 2026");
    const int block_width = renderer.text_mask().width();
    const int block_height = renderer.text_mask().height();
    Bitmap picture = background.Clone();
    PlaceTextBlock(picture, renderer, 0, 1.0, 24, 16);
    renderer.DrawOn(picture, 1.0);
    // The turned block is larger than the unturned one; its corner stays at the offsets.
    EXPECT_GT(renderer.text_mask().height(), block_height);
    EXPECT_GT(renderer.text_mask().width(), block_width / 2);
    EXPECT_EQ(renderer.pos_x(), 24);
    EXPECT_EQ(renderer.pos_y(), 16);
    return picture;
  };
  const Bitmap picture = draw(true);
  const Bitmap without_shadow = draw(false);
  int red = 0;
  int shadowed = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint8_t* p = picture.row(y) + 3 * x;
      const std::uint8_t* q = without_shadow.row(y) + 3 * x;
      red += p[2] > 150 && p[1] < 110 && p[0] < 110;
      shadowed += q[1] - p[1] > 30;  // darkened by the shadow alone
    }
  EXPECT_GT(red, 500);
  EXPECT_GT(shadowed, 200);
  const std::string path =
      (std::filesystem::path(ZELU_TEST_OUTPUT_DIR) / "text_sample_hollow_shadow_30.png").string();
  ASSERT_TRUE(WritePicture(picture, path, LevelToParameter(path, 3), "", {}));
  Bitmap read_back;
  EXPECT_TRUE(LoadPicture(read_back, path, 1));
}

}  // namespace
}  // namespace zelu
