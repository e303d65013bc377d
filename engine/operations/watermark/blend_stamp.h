// Laying a built stamp and its shadow over a picture.
#pragma once

#include "engine/core/bitmap.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/stamp_effects.h"

namespace zelu {

// Draws the shadow (when effects.shadow_on), then the stamp with its top-left corner at
// (x, y) through the blend mode, both weakened by the transparency. scale turns the
// shadow offsets, given in pixels of the sample picture, into the target's. Nothing
// happens when the stamp lies wholly outside the target; otherwise the target becomes
// 24-bit and the stamp 32-bit.
void BlendStamp(Bitmap& target, BuiltStamp& built, double scale, int x, int y,
                const StampEffects& effects);

}  // namespace zelu
