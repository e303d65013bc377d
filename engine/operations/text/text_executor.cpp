#include "operations/text/text_executor.h"

#include <filesystem>

#include "imaging/text/text_layout.h"
#include "operations/metadata/template_tokens.h"
#include "operations/text/block_position.h"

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
  renderer.set_rotate(command.rotation % 360 != 0);
  renderer.SetHollow(command.hollow);
  renderer.set_shadow(command.shadow);
  if (command.shadow) {
    renderer.set_shadow_offset(command.shadow_dx, command.shadow_dy);
    renderer.set_shadow_color(ResolveColour(command.shadow_colour));
  }
}

bool RunAddText(ExecutorContext& context, const OperationCommand& command, bool is_last) {
  const TextCommand settings = ReadTextCommand(command);
  if (settings.source_width <= 0) throw CommandValueError(command.Value("SrcW"));
  Bitmap& picture = context.bitmap();
  const std::string& path = context.source_path();
  const std::string text = ExpandTemplateTokens(
      settings.text, path, std::filesystem::path(path).stem().string(), 1, 2, &picture);
  if (text.empty()) return true;

  TKorImageFont renderer;
  ConfigureRenderer(settings, renderer);
  renderer.Render(VerticalLayout(text, settings.align));
  const double scale = static_cast<double>(picture.width()) / settings.source_width;
  PlaceTextBlock(picture, renderer, settings.position, scale, settings.offset_x, settings.offset_y);
  renderer.DrawOn(picture, scale);
  return context.Finish();
}

}  // namespace zelu
