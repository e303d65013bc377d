// The blend modes of the watermark: the worked cases, and every mode and channel against
// the formulas over all pairs of values.
#include "engine/imaging/blend_modes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "blend_reference.h"

namespace zelu {
namespace {

using testing::BlendReference;
using testing::LowByte;

// a is the picture value, b the stamp value, and expected the byte stored after the low byte has
// been taken.
struct WorkedCase {
  int mode;
  BlendChannel channel;
  int a;
  int b;
  int expected;
};

TEST(BlendModes, WorkedCases) {
  constexpr BlendChannel kR = BlendChannel::kRed, kG = BlendChannel::kGreen,
                         kB = BlendChannel::kBlue;
  const WorkedCase cases[] = {
      {6, kR, 255, 255, 254},                            // 510 - 512 = -2, low byte 254
      {6, kG, 0, 0, 0},        {8, kR, 128, 128, 128},   // T(128) = 64 twice
      {8, kB, 255, 255, 255},                            // T(255) = 128 twice, 256 held at 255
      {8, kR, 0, 0, 0},        {9, kR, 0, 0, 0},         // -256 clamped
      {9, kG, 128, 128, 128},  {11, kR, 200, 100, 157},  // 20000 div 127
      {11, kR, 100, 200, 188},                           // 255 - 155 * 55 div 127
      {12, kR, 0, 255, 255},   {12, kG, 77, 255, 255},  {12, kB, 255, 255, 255},
      {13, kR, 0, 0, 0},       {13, kG, 200, 0, 0},     {13, kB, 255, 0, 0},
      {22, kR, 10, 200, 200},  {22, kG, 10, 200, 10},   {22, kB, 10, 200, 10},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " channel " << static_cast<int>(c.channel) << " a " << c.a
                 << " b " << c.b);
    // The cast takes the low byte, so a result outside 0 to 255 is compared in the form in which
    // it would be stored.
    EXPECT_EQ(static_cast<std::uint8_t>(BlendFunctionFor(c.channel, c.mode)(c.a, c.b)), c.expected);
  }
}

// Going through all 65536 pairs reaches the inputs that need a branch of their own, such as b =
// 255 in mode 12, where the divisor 255 - b would be 0.
TEST(BlendModes, EveryModeAndChannelFollowsItsFormula) {
  // Pairs the engine's channel with the byte index the reference uses, so the two numberings need
  // not agree.
  const struct {
    BlendChannel channel;
    int index;
  } channels[] = {{BlendChannel::kBlue, testing::kBlue},
                  {BlendChannel::kGreen, testing::kGreen},
                  {BlendChannel::kRed, testing::kRed}};
  for (int mode = 0; mode < kBlendModeCount; ++mode)
    for (const auto& channel : channels) {
      const BlendFunction f = BlendFunctionFor(channel.channel, mode);
      int mismatches = 0;
      for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
          const int expected = LowByte(BlendReference(mode, channel.index, a, b));
          // The count goes up only when the bytes differ, and only the first difference is
          // printed; a wrong formula could otherwise report thousands of pairs.
          if (static_cast<std::uint8_t>(f(a, b)) != expected && mismatches++ == 0)
            ADD_FAILURE() << "mode " << mode << " channel " << channel.index << " a " << a << " b "
                          << b << ": got " << f(a, b) << ", expected " << expected;
        }
      EXPECT_EQ(mismatches, 0) << "mode " << mode << " channel " << channel.index;
    }
}

// The list ends at kBlendModeCount - 1, so the count itself is the first index past it. Normal
// returns the stamp value, here 220.
TEST(BlendModes, AnIndexOutsideTheListBlendsAsNormal) {
  for (const int mode : {-1, kBlendModeCount, 99})
    EXPECT_EQ(BlendFunctionFor(BlendChannel::kGreen, mode)(30, 220), 220) << mode;
}

}  // namespace
}  // namespace zelu
