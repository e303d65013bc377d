// Drawing the add-text block onto a picture: the renderer set up from the command,
// placed by the anchor table and scaled by picture width / SrcW. The executor and the
// dialog's live preview both draw through here; calls on several threads are safe.
#pragma once

#include <string>

#include "engine/core/bitmap.h"
#include "engine/imaging/text/image_font.h"
#include "engine/operations/text/text_command.h"

namespace zelu {

// Sets face, size, colours, styles, effects and alignment of renderer from the command.
void ConfigureRenderer(const TextCommand& command, TKorImageFont& renderer);

// Sets the renderer's position from its text mask (as Render left it) and the code;
// does nothing when the mask is empty.
void PlaceTextBlock(const Bitmap& target, TKorImageFont& renderer, int code, double scale,
                    int offset_x, int offset_y);

// Draws expanded_text (tokens already replaced) as the command sets it up: laid out for
// the alignment, rendered, scaled by picture width / command.source_width and anchored.
// An empty text draws nothing. False, with reason, when command.source_width is below 1
// or the text mask cannot be built (no font, a mask over the pixel limit, no memory);
// the picture is then unchanged.
bool DrawTextBlock(Bitmap& picture, const TextCommand& command, const std::string& expanded_text,
                   std::string* reason = nullptr);

}  // namespace zelu
