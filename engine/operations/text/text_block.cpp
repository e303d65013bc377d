/*
 * Draws a text command onto a picture with a renderer made for that one call. The renderer is
 * configured, builds the text mask, is positioned by the mask's size and then draws, and each step
 * needs the one before it. Standard exceptions thrown on the way become a false result with a
 * reason.
 */
#include "engine/operations/text/text_block.h"

#include <exception>
#include <new>

#include "engine/core/translate.h"
#include "engine/imaging/anchor_position.h"
#include "engine/imaging/text/text_layout.h"

namespace zelu {

void ConfigureRenderer(const TextCommand& command, TKorImageFont& renderer) {
  FontSettings& font = renderer.font();
  font.name = command.font_name;
  font.pixel_height = PixelsForPoints(command.point_size);
  font.bold = command.bold;
  font.italic = command.italic;
  font.underline = command.underline;
  font.strike_out = command.strike_out;
  renderer.set_text_color(ResolveColour(command.font_colour));
  renderer.set_smooth_factor(command.smooth ? 3 : 1);
  renderer.set_align(command.align);
  renderer.SetTransparency(command.transparency);
  renderer.set_rotate_angle(command.rotation);
  // Whole turns count as no rotation: 360 leaves remainder 0, while -90 leaves -90 and switches it
  // on.
  renderer.set_rotate(command.rotation % 360 != 0);
  renderer.SetHollow(command.hollow);
  renderer.set_shadow(command.shadow);
  // With the shadow off, its offset and colour keep the renderer's own values.
  if (command.shadow) {
    renderer.set_shadow_offset(command.shadow_dx, command.shadow_dy);
    renderer.set_shadow_color(ResolveColour(command.shadow_colour));
  }
}

void PlaceTextBlock(const Bitmap& target, TKorImageFont& renderer, int code, double scale,
                    int offset_x, int offset_y) {
  const Bitmap& mask = renderer.text_mask();
  if (mask.empty()) return;
  const BlockPosition position =
      AnchoredBlockPosition(target.width(), target.height(), mask.width(), mask.height(), code,
                            scale, offset_x, offset_y);
  renderer.set_position(position.x, position.y);
}

bool DrawTextBlock(Bitmap& picture, const TextCommand& command, const std::string& expanded_text,
                   std::string* reason) {
  std::string failure;
  // Must come before the division below, where source_width is the divisor.
  if (command.source_width < 1) {
    failure = Tr("the sample width is not above 0");
  } else {
    try {
      TKorImageFont renderer;
      ConfigureRenderer(command, renderer);
      renderer.Render(VerticalLayout(expanded_text, command.align));
      // A picture 750 wide with a sample width of 500 gives 1.5; without the cast the integer
      // division would give 1. Placing and drawing must use the same scale.
      const double scale = static_cast<double>(picture.width()) / command.source_width;
      PlaceTextBlock(picture, renderer, command.position, scale, command.offset_x,
                     command.offset_y);
      renderer.DrawOn(picture, scale);
    } catch (const std::bad_alloc&) {
      // Caught ahead of std::exception, its base class, which would otherwise take it and report
      // what() instead.
      failure = Tr("out of memory");
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  // Written on success too, where it clears any earlier text.
  if (reason) *reason = failure;
  return failure.empty();
}

}  // namespace zelu
