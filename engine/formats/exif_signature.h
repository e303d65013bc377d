// The header an APP1 payload starts with when it holds EXIF (a TIFF structure follows).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace zelu {

inline constexpr std::uint8_t kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

inline bool StartsWithExifSignature(std::span<const std::uint8_t> payload) {
  return payload.size() >= sizeof(kExifSignature) &&
         std::equal(std::begin(kExifSignature), std::end(kExifSignature), payload.begin());
}

}  // namespace zelu
