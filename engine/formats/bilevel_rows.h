// Grey and black-and-white rows for the writers of grey and bilevel formats.
#pragma once

#include <cstdint>

namespace zelu {

// BT.601 luma of a blue, green, red pixel in 8-bit fixed point; weights sum to 256 so
// white stays 255.
inline std::uint8_t GreyOf(const std::uint8_t* bgr) {
  return static_cast<std::uint8_t>((29 * bgr[0] + 150 * bgr[1] + 77 * bgr[2] + 128) >> 8);
}

// Bytes of a packed row of width pixels at one bit each.
inline int BilevelRowBytes(int width) { return (width + 7) / 8; }

// Packs width pixels of a 24-bit row into bits, most significant first, the row's last
// byte padded with zero bits. A pixel is light when its grey is 128 or more; light pixels
// get light_bit, dark ones the other value.
void PackBilevelRow(const std::uint8_t* bgr, int width, int light_bit, std::uint8_t* packed);

}  // namespace zelu
