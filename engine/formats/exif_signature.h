// The header an APP1 payload starts with when it holds EXIF (a TIFF structure follows).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace zelu {

inline constexpr std::uint8_t kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

inline bool StartsWithExifSignature(std::span<const std::uint8_t> payload) {
  return payload.size() >= sizeof(kExifSignature) &&
         std::equal(std::begin(kExifSignature), std::end(kExifSignature), payload.begin());
}

// A TIFF structure as other containers store it (some with the signature already in
// front) made an APP1 payload; empty stays empty.
inline std::vector<std::uint8_t> ExifPayloadOf(std::span<const std::uint8_t> tiff) {
  if (tiff.empty() || StartsWithExifSignature(tiff)) return {tiff.begin(), tiff.end()};
  std::vector<std::uint8_t> payload(std::begin(kExifSignature), std::end(kExifSignature));
  payload.insert(payload.end(), tiff.begin(), tiff.end());
  return payload;
}

// The TIFF structure of an APP1 payload, for containers that store it bare.
inline std::span<const std::uint8_t> TiffOfExifPayload(std::span<const std::uint8_t> payload) {
  return StartsWithExifSignature(payload) ? payload.subspan(sizeof(kExifSignature)) : payload;
}

}  // namespace zelu
