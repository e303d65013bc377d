// The watermark's stamp: loading it, its transparency (own alpha, mask picture, key
// colour), flip, rotation, size, the shadow mask and the dialog's preview scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/stamp_loader.h"
#include "enhance_pictures.h"
#include "image_fixtures.h"
#include "test_pictures.h"
#include "test_support.h"
#include "watermark_pictures.h"

namespace zelu {
namespace {

using testing::AlphaAt;
using testing::Bgra;
using testing::PictureOf32;
using testing::PixelOf;

// Uneven colours and alpha.
Bitmap Pattern32(int width, int height) {
  // Each channel changes at its own rate in x and y, so a swapped axis or channel shows up.
  // PictureOf32 cuts values to a byte: a 3 x 2 picture stays in range, while in larger ones they
  // wrap, as alpha 15 + 60 * 7 + 25 * 5 = 560 becomes 48.
  return PictureOf32(width, height, [](int x, int y) {
    return Bgra{10 + 30 * x, 20 + 40 * y, 200 - 20 * x - 10 * y, 15 + 60 * x + 25 * y};
  });
}

Bitmap Opaque24(int width, int height, int blue, int green, int red) {
  Bitmap bitmap(width, height, 24);
  bitmap.Fill(static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
              static_cast<std::uint8_t>(red));
  return bitmap;
}

// The fatal assertion leaves only this helper, not the calling test, which then goes on without
// the file and fails again where it loads it.
void Save(const Bitmap& bitmap, const std::string& path) {
  ASSERT_TRUE(WritePicture(bitmap, path, LevelToParameter(path, 4), "", {}));
}

void WriteFile(const std::string& path, const fixtures::Bytes& bytes) {
  test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Messages are dropped when no vector is passed; a test that expects a message must pass one to
// see it.
BuiltStamp Build(const Bitmap& picture, const StampEffects& effects, int percent = 100,
                 const std::string& mask_path = "", std::vector<std::string>* messages = nullptr) {
  BuiltStamp built;
  BuildStamp(
      picture, mask_path, effects, percent,
      [messages](const std::string& text) {
        if (messages) messages->push_back(text);
      },
      built);
  return built;
}

TEST(StampLoader, KeepsTransparencyOfPngAndPsdAndReadsEverythingElseAs24Bits) {
  test::ScratchFolder dir;
  const Bitmap with_alpha = Pattern32(3, 2);
  test::WriteRgbaPng(dir.File("alpha.png"), with_alpha);
  test::WriteTestPng(dir.File("plain.png"), 3, 2);
  WriteFile(dir.File("logo.bmp"), fixtures::WriteBmp(fixtures::SixColours(), {}));
  // The PSD fixture takes red, green, blue, alpha, while the stamp's bytes run blue, green, red,
  // alpha. The red pixel {255, 0, 0, 40} is therefore expected as {0, 0, 255, 40}.
  WriteFile(dir.File("logo.psd"),
            fixtures::WritePsd({2, 1, {{255, 0, 0, 40}, {0, 255, 0, 200}}}, 3, 4, false));
  Save(Opaque24(16, 8, 0, 0, 255), dir.File("logo.jpg"));

  Bitmap stamp;
  ASSERT_TRUE(LoadStampPicture(dir.File("alpha.png"), stamp));
  EXPECT_TRUE(testing::SamePixels(stamp, with_alpha));

  // plain.png shares its extension with alpha.png yet must come out at 24 bits, so the depth
  // follows from the picture's content and not from its name.
  const struct {
    const char* name;
    int bits;
    int width;
  } cases[] = {
      {"plain.png", 24, 3}, {"logo.bmp", 24, 3}, {"logo.psd", 32, 2}, {"logo.jpg", 24, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadStampPicture(dir.File(c.name), stamp));
    EXPECT_EQ(stamp.bits_per_pixel(), c.bits);
    EXPECT_EQ(stamp.width(), c.width);
  }
  ASSERT_TRUE(LoadStampPicture(dir.File("logo.psd"), stamp));
  EXPECT_EQ(PixelOf(stamp, 0, 0), (Bgra{0, 0, 255, 40}));
  EXPECT_EQ(PixelOf(stamp, 1, 0), (Bgra{0, 255, 0, 200}));
}

TEST(StampLoader, FailsEmptyOnMissingAndBrokenFiles) {
  test::ScratchFolder dir;
  test::WriteBytes(dir.File("broken.png"), "\x89PNG\r\n\x1a\n broken");
  test::WriteBytes(dir.File("broken.bmp"), "BM");
  for (const char* name : {"missing.png", "broken.png", "broken.bmp", "missing.gif"}) {
    // The stamp starts with pixels in it, so the check for empty proves that a failed load clears
    // what the caller had.
    Bitmap stamp = Pattern32(2, 2);
    EXPECT_FALSE(LoadStampPicture(dir.File(name), stamp)) << name;
    EXPECT_TRUE(stamp.empty()) << name;
  }
}

// Only the part after the last dot of the file name is replaced: "logo.tar.gz" keeps ".tar", and
// the dot in the folder "/p.d" does not count as the start of an extension.
TEST(StampLoader, MaskPathReplacesTheExtension) {
  const struct {
    const char* stamp;
    const char* mask;
  } cases[] = {{"/p/logo.png", "/p/logo_mask.jpg"},
               {"/p/logo.tar.gz", "/p/logo.tar_mask.jpg"},
               {"/p.d/logo", "/p.d/logo_mask.jpg"},
               {"logo.bmp", "logo_mask.jpg"}};
  for (const auto& c : cases) EXPECT_EQ(StampMaskPath(c.stamp), c.mask) << c.stamp;
}

TEST(BuildStamp, AlphaComesFromThePictureThenTheMaskThenTheKeyColour) {
  test::ScratchFolder dir;
  const std::string mask_path = dir.File("logo_mask.jpg");
  // Blocks of 8 pixels: white, black, mid grey, so the JPEG keeps them flat.
  Save(
      test::PictureOf(24, 8, [](int x, int) { return test::Grey(x < 8    ? 255
                                                                : x < 16 ? 0
                                                                         : 128); }),
      mask_path);
  // The mask is read back from its JPEG because lossy coding may shift the greys; expected alpha
  // is taken from these decoded values rather than from 255, 0 and 128.
  Bitmap mask;
  ASSERT_TRUE(LoadPicture(mask, mask_path, 1));

  // A 24-bit picture with the key colour (blue 10, green 20, red 30) in its first column.
  Bitmap keyed = Opaque24(24, 8, 200, 100, 50);
  for (int y = 0; y < 8; ++y) test::SetPixel(keyed, 0, y, {10, 20, 30});
  StampEffects key;
  key.key_on = true;
  key.key_colour = 0x0A141E;  // 00BBGGRR

  {
    SCOPED_TRACE("own alpha wins over mask and key");
    const Bitmap own = Pattern32(3, 2);
    // The mask file exists and the key is on, so both lower-ranking sources are available and
    // still have to be ignored.
    const BuiltStamp built = Build(own, key, 100, mask_path);
    EXPECT_TRUE(testing::SamePixels(built.stamp, own));
    EXPECT_EQ(built.alpha_source, StampAlphaSource::kPictureAlpha);
  }
  {
    SCOPED_TRACE("mask: alpha is 255 minus its red");
    const BuiltStamp built = Build(keyed, key, 100, mask_path);
    EXPECT_EQ(built.alpha_source, StampAlphaSource::kMaskPicture);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(AlphaAt(built.stamp, x, y), 255 - mask.row(y)[3 * x + 2]) << x << "," << y;
  }
  {
    SCOPED_TRACE("no mask, key on: exactly the key colour is transparent");
    // No file was saved under this name, so the build has to fall through to the key colour.
    const BuiltStamp built = Build(keyed, key, 100, dir.File("none_mask.jpg"));
    EXPECT_EQ(built.alpha_source, StampAlphaSource::kTransparentColour);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x) ASSERT_EQ(AlphaAt(built.stamp, x, y), x == 0 ? 0 : 255);
  }
  {
    SCOPED_TRACE("no mask, key off: opaque");
    const BuiltStamp built = Build(keyed, StampEffects{});
    // The source names the branch that was taken, not its effect: it is reported as the
    // transparent colour even though the key is off and no pixel was made transparent.
    EXPECT_EQ(built.alpha_source, StampAlphaSource::kTransparentColour);
    ASSERT_EQ(built.stamp.bits_per_pixel(), 32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x) ASSERT_EQ(AlphaAt(built.stamp, x, y), 255);
  }
}

// Kind 0 mirrors left to right, so column 0 comes from column 2; kind 1 mirrors top to bottom. All
// four channels are compared, which catches a flip that moves the colours but leaves the alpha
// behind.
TEST(BuildStamp, FlipMovesAlphaWithItsPixel) {
  const Bitmap stamp = Pattern32(3, 2);
  for (const int kind : {0, 1}) {
    StampEffects effects;
    effects.flip_on = true;
    effects.flip_kind = kind;
    const BuiltStamp built = Build(stamp, effects);
    ASSERT_EQ(built.stamp.width(), 3);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PixelOf(built.stamp, x, y),
                  kind == 0 ? PixelOf(stamp, 2 - x, y) : PixelOf(stamp, x, 1 - y))
            << "kind " << kind << " at " << x << "," << y;
  }
}

TEST(BuildStamp, PositiveAngleTurnsClockwise) {
  const Bitmap stamp = Pattern32(3, 2);
  StampEffects effects;
  effects.rotate_on = true;
  effects.rotation = 90;
  // A quarter turn swaps the sides, 3 x 2 to 2 x 3. Pixel (0, 0) of the result comes from (0, 1)
  // of the stamp, its bottom left, and (1, 0) comes from (0, 0).
  const BuiltStamp built = Build(stamp, effects);
  ASSERT_EQ(built.stamp.width(), 2);
  ASSERT_EQ(built.stamp.height(), 3);
  // Clockwise: the left column, read upward, becomes the top row.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(PixelOf(built.stamp, x, y), PixelOf(stamp, y, 1 - x)) << x << "," << y;
}

TEST(BuildStamp, TurnedCornersAreTransparent) {
  // A stamp without alpha of its own, turned by 30 degrees: with the default white key
  // colour, and with a black key colour switched on (no pixel of the stamp is black).
  const Bitmap stamp = Opaque24(40, 20, 30, 160, 220);
  for (const bool black_key : {false, true}) {
    SCOPED_TRACE(black_key ? "black key colour" : "white key colour");
    StampEffects effects;
    effects.rotate_on = true;
    effects.rotation = 30;
    effects.key_on = black_key;
    effects.key_colour = black_key ? 0x000000 : 0xFFFFFF;
    const BuiltStamp built = Build(stamp, effects);
    const int w = built.stamp.width(), h = built.stamp.height();
    // The box around the turned stamp is about 40 * cos 30 + 20 * sin 30 = 44.6 wide and 40 * sin
    // 30 + 20 * cos 30 = 37.3 high. Only growth is checked, so the rounding of these sizes is left
    // open.
    ASSERT_GT(w, 40);
    ASSERT_GT(h, 20);
    // The box's corners lie outside the turned stamp. They have to be transparent under either key
    // colour, whether the key is on or off.
    EXPECT_EQ(AlphaAt(built.stamp, 0, 0), 0);
    EXPECT_EQ(AlphaAt(built.stamp, w - 1, 0), 0);
    EXPECT_EQ(AlphaAt(built.stamp, 0, h - 1), 0);
    EXPECT_EQ(AlphaAt(built.stamp, w - 1, h - 1), 0);
    EXPECT_EQ(AlphaAt(built.stamp, w / 2, h / 2), 255);
    EXPECT_EQ(PixelOf(built.stamp, w / 2, h / 2), (Bgra{30, 160, 220, 255}));
  }
}

TEST(BuildStamp, SizePercentResizesWithTheAlpha) {
  const Bitmap flat = PictureOf32(4, 2, [](int, int) { return Bgra{40, 80, 120, 200}; });
  const struct {
    int percent;
    int width;
    int height;
  } cases[] = {{100, 4, 2}, {200, 8, 4}, {150, 6, 3}, {50, 2, 1}, {75, 3, 2}};  // 1.5 -> 2
  for (const auto& c : cases) {
    // The last pixel is the one checked because at the corner the filter has neighbours on two
    // sides only, where wrong weights would show first.
    const BuiltStamp built = Build(flat, StampEffects{}, c.percent);
    ASSERT_EQ(built.stamp.width(), c.width) << c.percent;
    ASSERT_EQ(built.stamp.height(), c.height) << c.percent;
    // A flat picture stays flat through the filtered resize.
    EXPECT_EQ(PixelOf(built.stamp, c.width - 1, c.height - 1), (Bgra{40, 80, 120, 200}))
        << c.percent;
  }
}

TEST(BuildStamp, EnlargementBeyondFourMillionPixelsKeepsTheSizeAndSays) {
  // At 200 percent this stamp would have exactly 4 000 000 pixels, so 201 is the first whole
  // percent beyond that.
  const Bitmap stamp = Pattern32(1000, 1000);
  std::vector<std::string> messages;
  // 2010 x 2010 = 4 040 100 pixels.
  const BuiltStamp built = Build(stamp, StampEffects{}, 201, "", &messages);
  EXPECT_EQ(built.stamp.width(), 1000);
  EXPECT_EQ(built.stamp.height(), 1000);
  // Comparing the whole list also requires that the message is sent once and that no other comes
  // with it.
  EXPECT_EQ(messages, std::vector<std::string>{"水印图片的放大尺寸太大，请减小后再试！"});
}

TEST(BuildStamp, ShadowMaskIsThreeFifthsOfAlphaSoftened) {
  // The left half is fully opaque and the right half is a ramp from 30 to 215, so the softening is
  // checked on an even area, on an uneven one and across the step between them.
  const Bitmap stamp = PictureOf32(12, 9, [](int x, int y) {
    return Bgra{0, 0, 0, x < 6 ? 255 : 20 * y + 5 * x};
  });
  StampEffects effects;
  effects.shadow_on = true;
  const BuiltStamp built = Build(stamp, effects);
  // The stamp has its own alpha and is neither flipped, turned nor resized, so the reference can
  // work from the original picture.
  const testing::Image expected = testing::ShadowMaskReference(stamp);
  // The border adds 4 pixels on each side: 12 + 8 = 20 and 9 + 8 = 17.
  ASSERT_EQ(built.shadow_mask.width(), 20);
  ASSERT_EQ(built.shadow_mask.height(), 17);
  int strongest = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      // The mask has three bytes to a pixel, and its strength is read from the third, red.
      ASSERT_EQ(built.shadow_mask.row(y)[3 * x + 2], expected.at(x, y, 0)) << x << "," << y;
      strongest = std::max(strongest, expected.at(x, y, 0));
    }
  // Never above 3/5 of full alpha.
  EXPECT_LE(strongest, 153);
  // The lower bound makes sure that the comparison did not just match two blank masks.
  EXPECT_GT(strongest, 100);

  EXPECT_TRUE(Build(stamp, StampEffects{}).shadow_mask.empty());
}

// Two resizes follow each other: first the size percent, inside Build, then the preview scale. The
// expected stamp repeats both in that order, since a single resize to the final size need not give
// the same pixels.
TEST(ScaleStampForPreview, ResizedByThePreviewScaleBeforeItsShadow) {
  const Bitmap picture = Pattern32(8, 6);
  StampEffects effects;
  effects.shadow_on = true;
  const struct {
    int percent;
    double scale;
    int width, height;
  } cases[] = {
      {200, 0.25, 4, 3},    // 16 x 12 quartered
      {100, 0.3125, 2, 2},  // 2.5 and 1.875 to the nearest, a half to even
      {50, 0.1, 1, 1},      // 0.4 and 0.3: never below 1
      {100, 1.5, 12, 9},   {100, 1.0, 8, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.percent << "% at " << c.scale);
    BuiltStamp built;
    ScaleStampForPreview(Build(picture, effects, c.percent), effects, c.scale, built);
    Bitmap expected = Build(picture, effects, c.percent).stamp;
    // Where the size does not change, as at scale 1.0, no resampling is done, so the stamp has to
    // come through pixel for pixel.
    if (expected.width() != c.width || expected.height() != c.height)
      ASSERT_TRUE(ResampleHermiteWithAlpha(expected, c.width, c.height));
    // The shadow has to be made anew from the small stamp, because its border does not shrink with
    // the scale. The 4 x 3 stamp of the first case gets a 12 x 11 mask, while quartering the 24 x
    // 20 mask of the 16 x 12 stamp would give 6 x 5.
    EXPECT_TRUE(testing::SamePixels(built.stamp, expected));
    // The shadow is that of the stamp as the preview shows it.
    EXPECT_TRUE(testing::SamePixels(built.shadow_mask, Build(expected, effects).shadow_mask));
    EXPECT_EQ(built.alpha_source, StampAlphaSource::kPictureAlpha);
  }
}

}  // namespace
}  // namespace zelu
