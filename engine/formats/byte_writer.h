// Appends little- and big-endian integers to a byte buffer, for the hand-written encoders.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zelu {

// Builds a byte stream by appending to a vector the caller owns, which must outlive the writer.
// Wider integers are split by shifts and passed down to U8, which keeps just the low byte, so
// excess high bits are dropped.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint32_t value) { out_.push_back(static_cast<std::uint8_t>(value)); }
  void U16(std::uint32_t value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value);
    U16(value >> 16);
  }
  void U32BigEndian(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) U8(value >> shift);
  }
  // Negative values go out in two's complement: -2 becomes FE FF.
  void I16(int value) { U16(static_cast<std::uint32_t>(value)); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void Zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }
  std::size_t size() const { return out_.size(); }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace zelu
