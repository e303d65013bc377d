/*
 * Checks the readers of byte answers that carry a picture or an identity, in both directions.
 * HandAnswer puts answers together field by field, so the readers meet bytes the writers had no
 * part in; another test feeds the writers' output back to the readers. The last test walks tables
 * of damaged answers and looks at the returned status and at what the output object holds
 * afterwards.
 */
#include "engine/formats/raw_reader_answer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zelu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An answer put together by hand, in the documented layout.
struct HandAnswer {
  Bytes bytes;
  // The appenders return the builder itself, so an answer reads as one chain in the order of its
  // bytes.
  HandAnswer& Byte(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  HandAnswer& Int(std::int32_t value) {
    // Takes the bytes as they lie in memory, in the machine's own order: on a little-endian one,
    // 24 becomes 24, 0, 0, 0.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + 4);
    return *this;
  }
  HandAnswer& Float(float value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + 4);
    return *this;
  }
  HandAnswer& Text(const std::string& text) {
    // The length counts bytes and no terminator follows: "Zelu" takes 4 bytes of length and 4 of
    // text.
    Int(static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  HandAnswer& Raw(Bytes more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// A 3 x 2 picture of 24 bits: rows of 9 bytes, unpadded (the bitmap pads them to 12).
HandAnswer ThreeByTwo() {
  // Status 0, width, height and bits, then 3 * 3 * 2 = 18 bytes of pixels. The chain ends in a
  // reference to the temporary, so the return copies the builder before the temporary is gone.
  return HandAnswer{}.Byte(0).Int(3).Int(2).Int(24).Raw(
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
}

TEST(RawReaderAnswer, APictureByHandReadsRowByRow) {
  Bitmap bitmap;
  ASSERT_EQ(ReadRawPictureAnswer(ThreeByTwo().bytes, bitmap), RawReadStatus::kRead);
  ASSERT_EQ(bitmap.width(), 3);
  ASSERT_EQ(bitmap.height(), 2);
  EXPECT_EQ(bitmap.row(0)[0], 1);
  EXPECT_EQ(bitmap.row(0)[8], 9);
  // The tenth byte starts the second row. A reader that stepped through the answer by the padded
  // 12 bytes would find 13 here.
  EXPECT_EQ(bitmap.row(1)[0], 10);
  EXPECT_EQ(bitmap.row(1)[8], 18);
}

TEST(RawReaderAnswer, WrittenAnswersReadBack) {
  Bitmap picture(5, 3, 32);
  // A row is 5 * 4 = 20 bytes, and the values run from 0 to 59 without repeating, so a swapped or
  // shifted row shows.
  for (int y = 0; y < 3; ++y)
    for (int i = 0; i < 20; ++i) picture.row(y)[i] = static_cast<std::uint8_t>(y * 20 + i);
  Bitmap read;
  ASSERT_EQ(ReadRawPictureAnswer(RawPictureAnswer(picture), read), RawReadStatus::kRead);
  ASSERT_EQ(read.bits_per_pixel(), 32);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(std::memcmp(read.row(y), picture.row(y), 20), 0) << y;

  const RawIdentity identity{.width = 3522,
                             .height = 2348,
                             .iso_speed = 640,
                             .shutter_seconds = 0.0025f,
                             .aperture = 22,
                             .focal_length_mm = 22,
                             .orientation_angle = 90,
                             .maker = "Canon",
                             .model = "EOS 30D"};
  RawIdentity back;
  ASSERT_EQ(ReadRawIdentityAnswer(RawIdentityAnswer(identity), back), RawReadStatus::kRead);
  // Comparing the written forms covers whatever fields the writer puts out, without comparing the
  // structures member by member.
  EXPECT_EQ(RawIdentityAnswer(back), RawIdentityAnswer(identity));
  EXPECT_EQ(back.model, "EOS 30D");
  EXPECT_EQ(back.orientation_angle, 90);
}

TEST(RawReaderAnswer, MalformedAnswersReadAsNotReadable) {
  // Works on its own copy. drop must not exceed the size, as the unsigned subtraction would wrap
  // around.
  const auto cut = [](Bytes bytes, std::size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
  };
  // A failure status has to stand alone: 2 by itself is too large, 2 with a byte after it is not
  // readable. The 16-bit row carries the 2 bytes its size calls for and the row without width
  // needs none, so there the header alone is the reason to refuse.
  const struct {
    const char* what;
    Bytes bytes;
    RawReadStatus status;
  } pictures[] = {
      {"nothing", {}, RawReadStatus::kNotReadable},
      {"unknown status", {7}, RawReadStatus::kNotReadable},
      {"not readable", {1}, RawReadStatus::kNotReadable},
      {"too large", {2}, RawReadStatus::kTooLarge},
      {"too large, then more", {2, 0}, RawReadStatus::kNotReadable},
      {"a row short by a byte", cut(ThreeByTwo().bytes, 1), RawReadStatus::kNotReadable},
      {"a byte over", ThreeByTwo().Byte(0).bytes, RawReadStatus::kNotReadable},
      {"no header", {0, 3, 0}, RawReadStatus::kNotReadable},
      {"16 bits", HandAnswer{}.Byte(0).Int(1).Int(1).Int(16).Raw({0, 0}).bytes,
       RawReadStatus::kNotReadable},
      {"no width", HandAnswer{}.Byte(0).Int(0).Int(1).Int(24).bytes, RawReadStatus::kNotReadable},
      {"negative height", HandAnswer{}.Byte(0).Int(1).Int(-1).Int(24).bytes,
       RawReadStatus::kNotReadable},
      // 2^31 - 1 squared rows of 3 bytes would overflow a product of the two.
      {"huge", HandAnswer{}.Byte(0).Int(0x7FFFFFFF).Int(0x7FFFFFFF).Int(24).Raw({1, 2, 3}).bytes,
       RawReadStatus::kNotReadable},
  };
  for (const auto& c : pictures) {
    // A fresh bitmap for each row, so that being empty afterwards shows this read left nothing in
    // it.
    Bitmap bitmap;
    EXPECT_EQ(ReadRawPictureAnswer(c.bytes, bitmap), c.status) << c.what;
    EXPECT_TRUE(bitmap.empty()) << c.what;
  }

  // Everything before the two texts. Each call gives a new builder, so what one row appends does
  // not reach the next.
  const auto identity = [] {
    return HandAnswer{}.Byte(0).Int(4).Int(3).Int(100).Int(0).Float(0.5f).Float(2.8f).Float(50);
  };
  // A whole identity ends with exactly two texts, maker and model. In the row with the negative
  // length, -1 stands where the maker's length belongs and must not be taken as a size.
  const struct {
    const char* what;
    Bytes bytes;
    RawReadStatus status;
  } identities[] = {
      {"whole", identity().Text("Zelu").Text("Test").bytes, RawReadStatus::kRead},
      {"no model", identity().Text("Zelu").bytes, RawReadStatus::kNotReadable},
      {"model cut short", cut(identity().Text("Zelu").Text("Test").bytes, 1),
       RawReadStatus::kNotReadable},
      {"negative length", identity().Int(-1).Text("Test").bytes, RawReadStatus::kNotReadable},
      {"a byte over", identity().Text("Zelu").Text("Test").Byte(0).bytes,
       RawReadStatus::kNotReadable},
  };
  for (const auto& c : identities) {
    RawIdentity read;
    EXPECT_EQ(ReadRawIdentityAnswer(c.bytes, read), c.status) << c.what;
    if (c.status == RawReadStatus::kRead) {
      EXPECT_EQ(read.width, 4);
      EXPECT_EQ(read.iso_speed, 100);
      EXPECT_FLOAT_EQ(read.aperture, 2.8f);
      EXPECT_EQ(read.maker, "Zelu");
      EXPECT_EQ(read.model, "Test");
    } else {
      // Holds also where the maker itself is complete, as in "no model": a failed read must not
      // hand out the part it got through.
      EXPECT_TRUE(read.maker.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace zelu
