// TKorImageFont, the text renderer: draws a block of text black on white into a grey
// mask (optionally at 2 to 4 times the size and reduced), builds a softened shadow mask,
// outlines instead of filling when hollow, turns and lightens the masks, and finally
// paints the text and shadow colours into a picture through them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/core/colour_text.h"
#include "engine/imaging/text/text_face.h"
#include "engine/imaging/text/text_mask_geometry.h"

namespace zelu {

// Grey of the shadow pass: the button-shadow grey of the original platform's standard
// theme. The shadow mask is thus lighter than the text mask.
inline constexpr int kShadowPassGrey = 160;
inline constexpr int kHollowPenWidth = 6;
inline constexpr int kPenWidth = 2;

class TKorImageFont {
 public:
  // Face, pixel height and styles of the text.
  FontSettings& font() { return font_; }
  const FontSettings& font() const { return font_; }

  Rgb text_color() const { return text_color_; }
  void set_text_color(Rgb colour) { text_color_ = colour; }
  Rgb shadow_color() const { return shadow_color_; }
  void set_shadow_color(Rgb colour) { shadow_color_ = colour; }
  // 2, 3 or 4 draw the text at that multiple of its size and reduce it; other values
  // draw at size.
  int smooth_factor() const { return smooth_factor_; }
  void set_smooth_factor(int factor) { smooth_factor_ = factor; }
  bool shadow() const { return shadow_; }
  void set_shadow(bool shadow) { shadow_ = shadow; }
  int shadow_offset_x() const { return shadow_offset_x_; }
  int shadow_offset_y() const { return shadow_offset_y_; }
  // Displacement of the shadow against the text in output pixels; negative values move
  // the shadow left or up.
  void set_shadow_offset(int x, int y) {
    shadow_offset_x_ = x;
    shadow_offset_y_ = y;
  }
  // 0 left, 1 centre, 2 right, 3 and 4 vertical columns (see VerticalLayout).
  int align() const { return align_; }
  void set_align(int align) { align_ = align; }
  bool rotate() const { return rotate_; }
  void set_rotate(bool rotate) { rotate_ = rotate; }
  // Degrees; positive values turn the text clockwise.
  double rotate_angle() const { return rotate_angle_; }
  void set_rotate_angle(double degrees) { rotate_angle_ = degrees; }
  // Top-left corner of the block in the target.
  int pos_x() const { return pos_x_; }
  int pos_y() const { return pos_y_; }
  void set_position(int x, int y) {
    pos_x_ = x;
    pos_y_ = y;
  }

  // Transparency = nearest(percent x 256 / 100), a half to even; it is added to every
  // mask sample.
  void SetTransparency(int percent);
  int transparency() const { return transparency_; }
  // Hollow text is outlined with a 6-pixel pen (at the drawing size) instead of filled.
  void SetHollow(bool hollow);
  bool hollow() const { return hollow_; }
  int pen_width() const { return pen_width_; }

  // Splits text into lines and builds the text mask and, with the shadow on, the shadow
  // mask; an empty text changes nothing. Failures building the shadow leave it
  // unfinished; failures building the text mask (no font, a mask over the pixel limit)
  // are thrown.
  void Render(std::string_view text);

  // Turns the masks when rotate is set (the turned masks replace the stored ones), scales
  // copies of them when scale is not 1, makes target 24-bit and paints the shadow and the
  // text colour through them at the position. Does nothing without lines; failures are
  // swallowed, keeping what was painted so far.
  void DrawOn(Bitmap& target, double scale);

  const std::vector<std::string>& lines() const { return lines_; }
  const Bitmap& text_mask() const { return text_mask_; }
  const Bitmap& shadow_mask() const { return shadow_mask_; }
  // Measured by Render at the drawing size.
  int max_line_width() const { return max_line_width_; }
  int line_height() const { return line_height_; }

 private:
  void DrawLines(Bitmap& mask, MaskPass pass, TextFace& face, int shadow_dx, int shadow_dy);

  FontSettings font_;
  Rgb text_color_{0, 0, 0};
  Rgb shadow_color_{kShadowPassGrey, kShadowPassGrey, kShadowPassGrey};
  int smooth_factor_ = 3;
  bool shadow_ = false;
  int shadow_offset_x_ = 1;
  int shadow_offset_y_ = 1;
  bool hollow_ = false;
  int pen_width_ = kPenWidth;
  int align_ = 0;
  int transparency_ = 0;
  bool rotate_ = false;
  double rotate_angle_ = 0;
  int pos_x_ = 0;
  int pos_y_ = 0;
  std::vector<std::string> lines_;
  Bitmap text_mask_;
  Bitmap shadow_mask_;
  int max_line_width_ = 0;
  int line_height_ = 0;
};

}  // namespace zelu
