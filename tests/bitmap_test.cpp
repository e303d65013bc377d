/*
 * Checks a picture buffer's row layout, its ownership of the pixels and its depth conversion by
 * reading bytes through row() and data(). Each test builds its own bitmaps, and whether memory was
 * kept or handed over is told by comparing buffer addresses.
 */
#include "engine/core/bitmap.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(Bitmap, RowsArePaddedToFourBytesAndZeroFilled) {
  Bitmap bmp(5, 3, 24);
  EXPECT_EQ(bmp.stride(), 16);  // 15 bytes of pixels padded to 16
  EXPECT_EQ(bmp.row(1) - bmp.row(0), 16);
  for (int y = 0; y < 3; ++y)
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bmp.row(y)[i], 0);
  EXPECT_EQ(Bitmap(5, 1, 32).stride(), 20);
}

TEST(Bitmap, MoveTakesPixelsAndEmptiesSource) {
  Bitmap a(4, 4);
  a.Fill(1, 2, 3);
  const std::uint8_t* pixels = a.data();
  Bitmap b = std::move(a);
  EXPECT_EQ(b.data(), pixels);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b.row(3)[11], 3);
}

TEST(Bitmap, CloneIsIndependent) {
  Bitmap a(2, 2);
  a.Fill(10, 20, 30);
  Bitmap b = a.Clone();
  b.row(0)[0] = 99;
  EXPECT_EQ(a.row(0)[0], 10);
  EXPECT_EQ(b.row(1)[5], 30);
}

TEST(Bitmap, ResetKeepsMemoryWhenLargeEnough) {
  Bitmap a(100, 100);
  const std::uint8_t* pixels = a.data();
  // Even at 32 bits the new size needs 200 * 80 = 16000 bytes, below the 30000 already held.
  a.Reset(50, 80);
  EXPECT_EQ(a.data(), pixels);
  EXPECT_EQ(a.width(), 50);
  EXPECT_EQ(a.height(), 80);
}

TEST(Bitmap, ConvertsBetween24And32Bits) {
  Bitmap a(3, 2, 24);
  a.Fill(1, 2, 3);
  a.ConvertTo32();
  ASSERT_EQ(a.bits_per_pixel(), 32);
  EXPECT_EQ(a.row(1)[8], 1);
  EXPECT_EQ(a.row(1)[11], 255);
  // Pixel 2 starts at byte 8 here and at byte 6 once narrowed, where the 7 must reappear.
  a.row(1)[8] = 7;
  a.ConvertTo24();
  ASSERT_EQ(a.bits_per_pixel(), 24);
  EXPECT_EQ(a.stride(), 12);
  EXPECT_EQ(a.row(1)[6], 7);
  EXPECT_EQ(a.row(1)[8], 3);
  EXPECT_EQ(a.row(0)[0], 1);
}

TEST(Bitmap, RejectsOtherDepths) { EXPECT_THROW(Bitmap(2, 2, 8), std::invalid_argument); }

}  // namespace
}  // namespace zelu
