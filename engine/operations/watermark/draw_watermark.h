// Laying a built stamp onto a picture: placed by the anchor table, then blended. The
// executor and the dialog's preview both draw through here; calls on several threads
// are safe as long as each has its own BuiltStamp.
#pragma once

#include "engine/core/bitmap.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/stamp_effects.h"
#include "engine/operations/watermark/watermark_command.h"

namespace zelu {

// The stamp keeps the size it was built at; scale (picture width / sample width) turns
// the offsets and shadow offsets, given in pixels of the sample picture, into the
// picture's. An empty stamp draws nothing.
void DrawWatermark(Bitmap& picture, BuiltStamp& built, const StampAttributes& attributes,
                   const StampEffects& effects, double scale);

}  // namespace zelu
