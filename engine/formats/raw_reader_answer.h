// What the RAW reader process (zelu-raw-reader) writes on its standard output, and the
// reading of it back. The reader runs on hostile files, so its answer is checked as any
// outside input: sizes within the pixel limit, lengths that match, nothing left over.
//
//   status byte: 0 read, 1 not readable, 2 larger than the pixel limit
//   picture:  int32 width, height, bits per pixel (24 or 32), then the rows unpadded
//   identity: int32 width, height, ISO speed, orientation angle; float32 shutter,
//             aperture, focal length; then maker and model, each an int32 length and bytes
// Numbers are in the machine's byte order: both ends are the same build.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/raw_identify.h"

namespace zelu {

enum class RawReadStatus : std::uint8_t { kRead = 0, kNotReadable = 1, kTooLarge = 2 };

std::vector<std::uint8_t> RawFailureAnswer(RawReadStatus status);
std::vector<std::uint8_t> RawPictureAnswer(const Bitmap& bitmap);
std::vector<std::uint8_t> RawIdentityAnswer(const RawIdentity& identity);

// The status an answer gives; kNotReadable for one that is malformed. The picture or the
// identity is filled only for kRead.
RawReadStatus ReadRawPictureAnswer(std::span<const std::uint8_t> answer, Bitmap& bitmap);
RawReadStatus ReadRawIdentityAnswer(std::span<const std::uint8_t> answer, RawIdentity& identity);

}  // namespace zelu
