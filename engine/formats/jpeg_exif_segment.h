// Finds the EXIF block among the marker segments of JPEG bytes, to edit it in place.
#pragma once

#include <cstdint>
#include <span>

namespace zelu {

// The payload of the first APP1 segment before the first scan that starts with
// "Exif\0\0", that header included; empty when there is none or the segments before
// it do not fit the bytes.
std::span<std::uint8_t> FindExifSegment(std::span<std::uint8_t> jpeg);

}  // namespace zelu
