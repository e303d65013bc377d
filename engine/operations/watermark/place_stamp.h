// Where the stamp goes: its top-left corner by the nine anchor positions.
#pragma once

#include "engine/core/bitmap.h"
#include "engine/imaging/anchor_position.h"
#include "engine/operations/watermark/watermark_command.h"

namespace zelu {

// The stamp keeps its own (already scaled) size; the offsets, in pixels of the sample
// picture, are multiplied by scale and taken to the nearest integer.
BlockPosition PlaceStamp(const Bitmap& target, const Bitmap& stamp,
                         const StampAttributes& attributes, double scale);

}  // namespace zelu
