/*
 * Thresholds colour pixels to one bit each, collecting eight before storing a byte.
 */
#include "engine/formats/bilevel_rows.h"

namespace zelu {

void PackBilevelRow(const std::uint8_t* bgr, int width, int light_bit, std::uint8_t* packed) {
  std::uint8_t byte = 0;
  int bits = 0;
  for (int x = 0; x < width; ++x, bgr += 3) {
    const int light = GreyOf(bgr) >= 128 ? 1 : 0;
    byte = static_cast<std::uint8_t>((byte << 1) | (light == light_bit ? 1 : 0));
    if (++bits == 8) {
      *packed++ = byte;
      byte = 0;
      bits = 0;
    }
  }
  // Ten pixels leave two bits over, which move up by six places.
  if (bits > 0) *packed = static_cast<std::uint8_t>(byte << (8 - bits));
}

}  // namespace zelu
