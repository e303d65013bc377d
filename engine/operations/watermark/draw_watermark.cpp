/*
 * Finds the stamp's corner first, then blends at that corner with the same scale, so that the
 * stamp's offsets and its shadow's offsets grow in step.
 */
#include "engine/operations/watermark/draw_watermark.h"

#include "engine/operations/watermark/blend_stamp.h"
#include "engine/operations/watermark/place_stamp.h"

namespace zelu {

void DrawWatermark(Bitmap& picture, BuiltStamp& built, const StampAttributes& attributes,
                   const StampEffects& effects, double scale) {
  if (built.stamp.empty()) return;
  const BlockPosition corner = PlaceStamp(picture, built.stamp, attributes, scale);
  BlendStamp(picture, built, scale, corner.x, corner.y, effects);
}

}  // namespace zelu
