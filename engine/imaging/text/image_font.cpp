/*
 * Draws text in black or grey on white masks, then paints colours into a picture through them.
 * Render splits and measures the text, draws it at the supersampled size, reduces and lightens the
 * masks and keeps them as members; DrawOn turns and scales them and blends the shadow before the
 * text, so the text lies on top. Font, alignment, hollow, transparency and shadow offset are read
 * by Render and must be set before it, while colours, position and rotation are read by DrawOn.
 */
#include "engine/imaging/text/image_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/core/pixel_limit.h"
#include "engine/core/rounding.h"
#include "engine/core/translate.h"
#include "engine/imaging/grey_mask.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/imaging/text/mask_rotation.h"
#include "engine/imaging/text/text_layout.h"

namespace zelu {

namespace {

int SupersamplingFactor(int smooth_factor) {
  return smooth_factor >= 2 && smooth_factor <= 4 ? smooth_factor : 1;
}

// The white cell a line is drawn on, as an opaque text background would paint it.
void FillWhite(Bitmap& mask, int x, int y, int width, int height) {
  // Both ends are clamped to the mask, so a cell wholly outside fills nothing; x = -5 with width
  // 20 fills columns 0 to 14. The sums are 64-bit so that a large origin cannot overflow.
  const int left = std::clamp(x, 0, mask.width());
  const int right =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x} + width, 0, mask.width()));
  const int top = std::clamp(y, 0, mask.height());
  const int bottom =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{y} + height, 0, mask.height()));
  const int bpp = mask.bytes_per_pixel();
  for (int row = top; row < bottom; ++row)
    std::fill(mask.row(row) + left * bpp, mask.row(row) + right * bpp, std::uint8_t{255});
}

// mask resized by scale with the bilinear resize.
Bitmap Scaled(const Bitmap& mask, double scale) {
  const double width = mask.width() * scale;
  const double height = mask.height() * scale;
  const PixelLimit limit = CurrentPixelLimit();
  // The negated test also rejects NaN, and it runs before rounding, so only values within the side
  // limit become integers.
  if (!(width >= 0 && height >= 0 && width <= limit.max_side && height <= limit.max_side))
    throw std::length_error(Tr("scaled text mask out of range"));
  // Halves go to the even side: 301 pixels at scale 0.5 give 150.5, hence 150.
  const long long w = RoundHalfEven(width);
  const long long h = RoundHalfEven(height);
  if (!WithinPixelLimit(w, h)) throw std::length_error(Tr("scaled text mask too large"));
  Bitmap scaled;
  ResizeBilinear(scaled, mask, static_cast<int>(w), static_cast<int>(h));
  return scaled;
}

}  // namespace

void TKorImageFont::SetTransparency(int percent) {
  // 25 percent gives 64 and 1 percent gives 2.56, hence 3.
  transparency_ = static_cast<int>(RoundHalfEven(percent * 256.0 / 100.0));
}

void TKorImageFont::SetHollow(bool hollow) {
  hollow_ = hollow;
  // Only hollow text is drawn with this width; DrawLines passes 0 for filled text.
  pen_width_ = hollow ? kHollowPenWidth : kPenWidth;
}

void TKorImageFont::Render(std::string_view text) {
  lines_ = SplitLines(text);
  if (text.empty()) return;
  const int f = SupersamplingFactor(smooth_factor_);
  const std::int64_t max_side = CurrentPixelLimit().max_side;
  // Widening before abs keeps the most negative int valid, and the bound limits the values before
  // they are multiplied by f.
  if (std::abs(std::int64_t{shadow_offset_x_}) > max_side ||
      std::abs(std::int64_t{shadow_offset_y_}) > max_side ||
      std::abs(std::int64_t{font_.pixel_height}) > max_side)
    throw std::length_error(Tr("text size or shadow offset out of range"));
  FontSettings drawing_font = font_;
  drawing_font.pixel_height *= f;
  const int shadow_dx = shadow_offset_x_ * f;
  const int shadow_dy = shadow_offset_y_ * f;

  // Cleared before the face is opened and measured, so a failure there does not leave the previous
  // text's masks in place.
  text_mask_.Clear();
  shadow_mask_.Clear();
  TextFace face(drawing_font);
  line_height_ = face.line_height();
  max_line_width_ = 0;
  for (const std::string& line : lines_)
    max_line_width_ = std::max(max_line_width_, face.TextWidth(" " + line));
  const MaskSize size = TextMaskSize(max_line_width_, static_cast<int>(lines_.size()), line_height_,
                                     shadow_dx, shadow_dy, f);
  if (!WithinPixelLimit(size.width, size.height))
    throw std::length_error(Tr("text mask too large"));
  text_mask_ = Bitmap(static_cast<int>(size.width), static_cast<int>(size.height), 24);
  text_mask_.Fill(255, 255, 255);
  // Cloned while still blank, so both passes draw on equal white canvases.
  shadow_mask_ = text_mask_.Clone();

  if (shadow_) {
    // The text is still drawn when its shadow cannot be.
    try {
      DrawLines(shadow_mask_, MaskPass::kShadow, face, shadow_dx, shadow_dy);
      ReduceGrey(shadow_mask_, f);
      // Softening follows the reduction, so it works on output pixels whatever f is.
      Soften(shadow_mask_, 1);
      if (transparency_ > 0) Lighten(shadow_mask_, transparency_);
    } catch (const std::exception&) {
    }
  }
  DrawLines(text_mask_, MaskPass::kText, face, shadow_dx, shadow_dy);
  ReduceGrey(text_mask_, f);
  if (transparency_ > 0) Lighten(text_mask_, transparency_);
}

void TKorImageFont::DrawLines(Bitmap& mask, MaskPass pass, TextFace& face, int shadow_dx,
                              int shadow_dy) {
  const int space_width = face.TextWidth(" ");
  const std::uint8_t grey = pass == MaskPass::kText ? 0 : kShadowPassGrey;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const int width = face.TextWidth(lines_[k]);
    const LineOrigin origin = TextLineOrigin(pass, align_, mask.width(), shadow_dx, shadow_dy,
                                             width, space_width, static_cast<int>(k), line_height_);
    if (hollow_) {
      face.DrawLine(mask, origin.x, origin.y, lines_[k], grey, pen_width_);
    } else {
      // Clearing the cell wipes anything an earlier line left inside it; the hollow branch skips
      // this, so overlapping outlines survive.
      FillWhite(mask, origin.x, origin.y, width, line_height_);
      face.DrawLine(mask, origin.x, origin.y, lines_[k], grey, 0);
    }
  }
}

void TKorImageFont::DrawOn(Bitmap& target, double scale) {
  if (lines_.empty()) return;
  try {
    // The turned masks are stored, so turns add up: two calls at 30 degrees without a Render
    // between them leave the text at 60.
    if (rotate_) {
      // The masks are turned counter-clockwise by 360 - angle, i.e. clockwise by angle.
      if (shadow_) shadow_mask_ = RotateMaskNearest(shadow_mask_, 360 - rotate_angle_);
      text_mask_ = RotateMaskNearest(text_mask_, 360 - rotate_angle_);
    }
    // Scaled copies are local, so repeated calls do not compound the scale.
    Bitmap scaled_text;
    Bitmap scaled_shadow;
    const Bitmap* text = &text_mask_;
    const Bitmap* shadow = &shadow_mask_;
    if (scale != 1) {
      scaled_text = Scaled(text_mask_, scale);
      text = &scaled_text;
      if (shadow_) {
        scaled_shadow = Scaled(shadow_mask_, scale);
        shadow = &scaled_shadow;
      }
    }
    // Converted only after turning and scaling have succeeded, so a failure there leaves target
    // untouched.
    target.ConvertTo24();
    if (shadow_)
      BlendThroughMask(target, *shadow, pos_x_, pos_y_, shadow_color_.red, shadow_color_.green,
                       shadow_color_.blue);
    BlendThroughMask(target, *text, pos_x_, pos_y_, text_color_.red, text_color_.green,
                     text_color_.blue);
  } catch (const std::exception&) {
  }
}

}  // namespace zelu
