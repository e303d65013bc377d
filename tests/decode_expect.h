// Runs a reader on fixture bytes inside a test and gives back what it decoded.
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "engine/core/bitmap.h"
#include "image_fixtures.h"

namespace zelu {

using DecodeFunction = bool (*)(std::span<const std::uint8_t>, Bitmap&);

// The decoded picture; a failure or a bitmap of another depth fails the test.
inline fixtures::Picture DecodeOk(DecodeFunction decode, const fixtures::Bytes& bytes,
                                  int bits_per_pixel = 24) {
  Bitmap out;
  EXPECT_TRUE(decode(bytes, out));
  EXPECT_EQ(out.bits_per_pixel(), bits_per_pixel);
  return fixtures::PictureOf(out);
}

// True when the reader refuses the bytes and leaves its bitmap empty.
inline bool Refuses(DecodeFunction decode, const fixtures::Bytes& bytes) {
  Bitmap out(2, 2);
  return !decode(bytes, out) && out.empty();
}

inline fixtures::Bytes Truncated(fixtures::Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

inline fixtures::Bytes WithByte(fixtures::Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

}  // namespace zelu
