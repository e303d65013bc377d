#include "engine/formats/jpeg_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/core/pixel_limit.h"
#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;

// Left half red, right half blue, in 8 x 8 blocks so JPEG keeps the colours.
Bytes RedBlueSamples(int w, int h) {
  return fixtures::BlockSamples(w, h, [w](int bx, int) {
    return bx * 8 < w / 2 ? std::array<std::uint8_t, 3>{255, 0, 0}
                          : std::array<std::uint8_t, 3>{0, 0, 255};
  });
}

void ExpectBgrNear(const Bitmap& bmp, int x, int y, int b, int g, int r) {
  const std::uint8_t* p = bmp.row(y) + 3 * x;
  EXPECT_NEAR(p[0], b, 6) << "blue at " << x << "," << y;
  EXPECT_NEAR(p[1], g, 6) << "green at " << x << "," << y;
  EXPECT_NEAR(p[2], r, 6) << "red at " << x << "," << y;
}

TEST(JpegHeader, GivesSizeComponentsAndExifBlock) {
  const Bytes exif = fixtures::WriteExif({.orientation = 6, .pixel_width = 24, .pixel_height = 16});
  const Bytes file = fixtures::WriteJpeg(24, 16, 3, RedBlueSamples(24, 16), {.exif = exif});
  JpegHeader header;
  ASSERT_TRUE(ReadJpegHeader(file, header));
  EXPECT_EQ(header.width, 24);
  EXPECT_EQ(header.height, 16);
  EXPECT_EQ(header.components, 3);
  EXPECT_EQ(header.exif, exif);

  const Bytes grey = fixtures::WriteJpeg(8, 8, 1, Bytes(64, 100));
  ASSERT_TRUE(ReadJpegHeader(grey, header));
  EXPECT_EQ(header.components, 1);
  EXPECT_TRUE(header.exif.empty());
}

TEST(JpegHeader, RejectsWhatIsNoJpeg) {
  JpegHeader header;
  EXPECT_FALSE(ReadJpegHeader({}, header));
  const Bytes text = {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'};
  EXPECT_FALSE(ReadJpegHeader(text, header));
}

TEST(JpegDecode, ScaledSizesRoundEachSideUp) {
  const Bytes file = fixtures::WriteJpeg(13, 7, 3, RedBlueSamples(13, 7));
  const struct {
    int eighths, width, height;
  } cases[] = {{8, 13, 7}, {4, 7, 4}, {2, 4, 2}, {1, 2, 1}, {6, 10, 6}, {3, 5, 3}};
  for (const auto& c : cases) {
    Bitmap out;
    ASSERT_TRUE(DecodeJpeg(file, c.eighths, out)) << c.eighths;
    EXPECT_EQ(out.width(), c.width) << c.eighths;
    EXPECT_EQ(out.height(), c.height) << c.eighths;
    EXPECT_EQ(out.bits_per_pixel(), 24);
    EXPECT_EQ(JpegScaledSide(13, c.eighths), c.width);
  }
  Bitmap out;
  EXPECT_FALSE(DecodeJpeg(file, 0, out));
  EXPECT_FALSE(DecodeJpeg(file, 9, out));
}

TEST(JpegDecode, ColourGreyAndCmykComeOutAsBgr) {
  Bitmap out;
  ASSERT_TRUE(DecodeJpeg(fixtures::WriteJpeg(32, 16, 3, RedBlueSamples(32, 16)), 8, out));
  ExpectBgrNear(out, 3, 3, 0, 0, 255);
  ExpectBgrNear(out, 28, 12, 255, 0, 0);

  ASSERT_TRUE(DecodeJpeg(fixtures::WriteJpeg(16, 16, 1, Bytes(256, 90)), 8, out));
  ExpectBgrNear(out, 5, 5, 90, 90, 90);

  // Inverted (Adobe) CMYK: stored 255 is no ink. Red is c = 0, m = y = 255, k = 0, so
  // stored (255, 0, 0, 255); red = c * k / 255 of the stored values = 255, the others 0.
  Bytes cmyk;
  for (int i = 0; i < 256; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
  ASSERT_TRUE(DecodeJpeg(fixtures::WriteJpeg(16, 16, 4, cmyk), 8, out));
  ExpectBgrNear(out, 5, 5, 0, 0, 255);
}

TEST(JpegDecode, TruncatedFileFailsAndLeavesNoPicture) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    Bytes file = fixtures::WriteJpeg(64, 64, 3, RedBlueSamples(64, 64),
                                     {.quality = 90, .progressive = progressive});
    file.resize(file.size() * 2 / 3);
    for (const auto strictness :
         {JpegStrictness::kAnyWarningFails, JpegStrictness::kTolerateCorruptData}) {
      Bitmap out;
      EXPECT_FALSE(DecodeJpeg(file, 8, out, strictness));
      EXPECT_TRUE(out.empty());
    }
  }
}

TEST(JpegDecode, RecoveredCorruptDataFailsOnlyTheStrictReader) {
  Bytes file = fixtures::WriteJpeg(64, 64, 3, RedBlueSamples(64, 64));
  // A restart marker in the middle of the scan: libjpeg resynchronises with a warning.
  fixtures::InsertMarkerMidScan(file);
  Bitmap out;
  EXPECT_FALSE(DecodeJpeg(file, 8, out, JpegStrictness::kAnyWarningFails));
  ASSERT_TRUE(DecodeJpeg(file, 8, out, JpegStrictness::kTolerateCorruptData));
  EXPECT_EQ(out.width(), 64);
  ExpectBgrNear(out, 2, 2, 0, 0, 255);
}

TEST(JpegDecode, StrayBytesBetweenMarkersAreNoError) {
  Bytes file = fixtures::WriteJpeg(16, 16, 3, RedBlueSamples(16, 16));
  // More stray bytes before the closing marker than the Huffman decoder reads ahead.
  file.insert(file.end() - 2, 64, 0x55);
  Bitmap out;
  ASSERT_TRUE(DecodeJpeg(file, 8, out, JpegStrictness::kAnyWarningFails));
  ExpectBgrNear(out, 2, 2, 0, 0, 255);
}

// Sets the frame size in the SOF0 segment of a baseline file.
void PatchFrameSize(Bytes& file, int width, int height) {
  for (std::size_t i = 0; i + 9 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = static_cast<std::uint8_t>(height >> 8);
      file[i + 6] = static_cast<std::uint8_t>(height);
      file[i + 7] = static_cast<std::uint8_t>(width >> 8);
      file[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  FAIL() << "no SOF0";
}

TEST(JpegDecode, FrameOverThePixelLimitIsRefusedBeforeAllocating) {
  Bytes file = fixtures::WriteJpeg(16, 16, 3, RedBlueSamples(16, 16));
  // 60000 x 60000 would need 10 GB; a fresh bitmap must not even get memory.
  PatchFrameSize(file, 60000, 60000);
  Bitmap out;
  EXPECT_FALSE(DecodeJpeg(file, 8, out));
  EXPECT_EQ(out.data(), nullptr);

  const PixelLimit saved = CurrentPixelLimit();
  SetPixelLimit({.max_side = 100, .max_pixels = 100 * 100});
  Bitmap small;
  EXPECT_TRUE(DecodeJpeg(fixtures::WriteJpeg(100, 100, 1, Bytes(100 * 100, 7)), 8, small));
  EXPECT_FALSE(DecodeJpeg(fixtures::WriteJpeg(101, 8, 1, Bytes(101 * 8, 7)), 8, small));
  SetPixelLimit(saved);
}

}  // namespace
}  // namespace zelu
