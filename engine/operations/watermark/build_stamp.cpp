#include "engine/operations/watermark/build_stamp.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/rounding.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"
#include "engine/imaging/alpha_mask.h"
#include "engine/imaging/grey_mask.h"
#include "engine/imaging/quarter_turns.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/rotate_any.h"

namespace zelu {

namespace {

// The shadow mask reaches this far beyond every side of the stamp.
constexpr int kShadowBorder = 4;

// Gives a picture without alpha of its own an alpha channel; tells where it came from.
StampAlphaSource SetAlpha(Bitmap& stamp, const std::string& mask_path,
                          const StampEffects& effects) {
  Bitmap mask;
  if (!mask_path.empty() && LoadPicture(mask, mask_path, 1)) {
    ApplyAlphaMask(stamp, mask, false);
    return StampAlphaSource::kMaskPicture;
  }
  if (effects.key_on) {
    // Exactly the key colour becomes transparent, everything else opaque.
    KeyColourAlpha(stamp, ColourFromRgb(ResolveColour(effects.key_colour)), false, 0, 0, true,
                   false);
  }
  stamp.ConvertTo32();
  return StampAlphaSource::kTransparentColour;
}

// Mirrors a 32-bit stamp; the alpha travels through a grey mask flipped alongside.
void Flip(Bitmap& stamp, int kind) {
  Bitmap alpha;
  ExtractAlphaMask(stamp, alpha);
  const auto flip = kind == 0 ? MirrorLeftRight : FlipTopBottom;
  flip(stamp);
  flip(alpha);
  ApplyAlphaMask(stamp, alpha, false);
}

// Turns the stamp clockwise by degrees; on failure it stays unturned. The picture's
// uncovered corners take the key colour and the alpha map's white, so that the corners
// are transparent whatever the key colour is.
void Rotate(Bitmap& stamp, int degrees, ColourValue key_colour) {
  Bitmap alpha;
  ExtractAlphaMask(stamp, alpha);
  Bitmap rotated;
  if (!RotateBitmap(alpha, 0xFFFFFF, -degrees) ||
      !RotateInto(stamp, rotated, ColourFromRgb(ResolveColour(key_colour)), -degrees))
    return;
  ApplyAlphaMask(rotated, alpha, false);
  stamp = std::move(rotated);
}

// Each side times scale to the nearest integer, at least 1.
void ResizeForPreview(Bitmap& stamp, double scale) {
  if (scale == 1.0) return;
  const auto side = [scale](int length) {
    return static_cast<int>(std::max<long long>(1, RoundHalfEven(length * scale)));
  };
  ResampleHermiteWithAlpha(stamp, side(stamp.width()), side(stamp.height()));
}

// Resizes by percent with the alpha; refuses enlargements beyond kMaxStampPixels.
void Resize(Bitmap& stamp, int percent,
            const std::function<void(const std::string&)>& show_message) {
  if (percent == 100) return;
  const long long width = RoundHalfEven(stamp.width() * percent / 100.0);
  const long long height = RoundHalfEven(stamp.height() * percent / 100.0);
  if (width * height > kMaxStampPixels) {
    show_message(Tr(kStampTooLargeMessage));
    return;
  }
  ResampleHermiteWithAlpha(stamp, static_cast<int>(width), static_cast<int>(height));
}

// With the shadow on: (width + 8) x (height + 8), strength 3/5 of the stamp's alpha, offset
// by the border and softened at distances 2 and 1. Without: empty.
void BuildShadowMask(const Bitmap& stamp, const StampEffects& effects, Bitmap& mask) {
  if (!effects.shadow_on) {
    mask.Clear();
    return;
  }
  mask = Bitmap(stamp.width() + 2 * kShadowBorder, stamp.height() + 2 * kShadowBorder, 24);
  for (int y = 0; y < stamp.height(); ++y) {
    const std::uint8_t* in = stamp.row(y);
    std::uint8_t* out = mask.row(y + kShadowBorder) + 3 * kShadowBorder;
    for (int x = 0; x < stamp.width(); ++x, in += 4, out += 3)
      out[0] = out[1] = out[2] = static_cast<std::uint8_t>(in[3] * 3 / 5);
  }
  Soften(mask, 2);
}

}  // namespace

void BuildStamp(const Bitmap& picture, const std::string& mask_path, const StampEffects& effects,
                int size_percent, const std::function<void(const std::string&)>& show_message,
                BuiltStamp& built) {
  Bitmap stamp = picture.Clone();
  built.alpha_source = stamp.bits_per_pixel() == 32 ? StampAlphaSource::kPictureAlpha
                                                    : SetAlpha(stamp, mask_path, effects);
  if (effects.flip_on) Flip(stamp, effects.flip_kind);
  if (effects.rotate_on && effects.rotation != 0)
    Rotate(stamp, effects.rotation, effects.key_colour);
  Resize(stamp, size_percent, show_message);
  BuildShadowMask(stamp, effects, built.shadow_mask);
  built.stamp = std::move(stamp);
}

void ScaleStampForPreview(const BuiltStamp& built, const StampEffects& effects,
                          double preview_scale, BuiltStamp& preview) {
  Bitmap stamp = built.stamp.Clone();
  ResizeForPreview(stamp, preview_scale);
  BuildShadowMask(stamp, effects, preview.shadow_mask);
  preview.stamp = std::move(stamp);
  preview.alpha_source = built.alpha_source;
}

}  // namespace zelu
