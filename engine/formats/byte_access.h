// Endian loads and overflow-safe range checks shared by the hand-written readers.
#pragma once

#include <cstdint>

namespace zelu {

inline std::uint16_t LoadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t LoadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::int16_t LoadLe16Signed(const std::uint8_t* p) {
  return static_cast<std::int16_t>(LoadLe16(p));
}
inline std::int32_t LoadLe32Signed(const std::uint8_t* p) {
  return static_cast<std::int32_t>(LoadLe32(p));
}
inline std::uint16_t LoadBe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t LoadBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// True when [offset, offset + length) lies inside a buffer of `size` bytes.
inline bool RangeFits(std::uint64_t size, std::uint64_t offset, std::uint64_t length) {
  return offset <= size && length <= size - offset;
}

}  // namespace zelu
