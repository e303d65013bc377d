/*
 * Walks the marker segments from the start of the JPEG, checking that each lies inside the bytes
 * before looking at its payload. The returned span points into the caller's bytes, so writing
 * through it edits them.
 */
#include "engine/formats/jpeg_exif_segment.h"

#include "engine/formats/byte_access.h"
#include "engine/formats/exif_signature.h"

namespace zelu {

namespace {

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

}  // namespace

std::span<std::uint8_t> FindExifSegment(std::span<std::uint8_t> jpeg) {
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != kStartOfImage) return {};
  std::size_t position = 2;
  // Each segment: 0xFF, the marker, a big-endian length counting itself, the payload.
  while (RangeFits(jpeg.size(), position, 4) && jpeg[position] == 0xFF) {
    const std::uint8_t marker = jpeg[position + 1];
    if (marker == kStartOfScan || marker == kEndOfImage) return {};
    const std::size_t length = LoadBe16(&jpeg[position + 2]);
    // A length below 2 could not even cover its own field, and length - 2 below would wrap around.
    if (length < 2 || !RangeFits(jpeg.size(), position + 2, length)) return {};
    const std::span<std::uint8_t> payload = jpeg.subspan(position + 4, length - 2);
    if (marker == kApp1 && StartsWithExifSignature(payload)) return payload;
    position += 2 + length;
  }
  return {};
}

}  // namespace zelu
