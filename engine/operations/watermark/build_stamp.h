// Building the watermark's stamp from its picture: transparency from the picture's alpha,
// a mask picture or a key colour, then flip, rotation and size, and the soft shadow mask.
#pragma once

#include <functional>
#include <string>

#include "engine/core/bitmap.h"
#include "engine/core/translate.h"
#include "engine/operations/watermark/stamp_effects.h"

namespace zelu {

// Where the stamp's transparency came from. The dialog offers the transparent colour
// (and picking it on the stamp) only when neither the picture nor a mask gives one.
enum class StampAlphaSource {
  kPictureAlpha,      // the PNG's own alpha channel
  kMaskPicture,       // the "_mask.jpg" picture beside the stamp
  kTransparentColour  // the key colour when it is on, else none (opaque)
};

struct BuiltStamp {
  Bitmap stamp;        // 32-bit; alpha 0 transparent .. 255 opaque
  Bitmap shadow_mask;  // 24-bit, 8 pixels wider and higher than stamp, red = strength;
                       // empty without a shadow
  StampAlphaSource alpha_source = StampAlphaSource::kTransparentColour;
};

inline constexpr const char* kStampTooLargeMessage =
    TrLater("水印图片的放大尺寸太大，请减小后再试！");

// Enlargements whose width times height would exceed this keep the stamp's size.
inline constexpr long long kMaxStampPixels = 4'000'000;

// Builds into built from a loaded stamp picture. The alpha is the picture's own (32-bit),
// else 255 minus the red of the mask picture at mask_path when that loads (an empty path
// means none), else from the key colour when effects.key_on, else opaque. An enlargement
// beyond kMaxStampPixels sends kStampTooLargeMessage to show_message and keeps the size.
void BuildStamp(const Bitmap& picture, const std::string& mask_path, const StampEffects& effects,
                int size_percent, const std::function<void(const std::string&)>& show_message,
                BuiltStamp& built);

// The stamp as the dialog's preview lays it: built's stamp resized by preview_scale
// (preview width / sample width, each side to the nearest integer and at least 1), then
// its shadow mask made from that when effects.shadow_on, so that DrawWatermark lays it on
// the preview at that scale. built's own shadow mask is not used; preview is not built.
void ScaleStampForPreview(const BuiltStamp& built, const StampEffects& effects,
                          double preview_scale, BuiltStamp& preview);

}  // namespace zelu
