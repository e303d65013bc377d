// Start-up: the window font.
#pragma once

namespace zelu::gui {

// The window font and the Windows face names the described dialogs use, mapped to one
// installed family with Chinese and Latin glyphs (fonts-noto-cjk's sans face first).
void SetUpFonts();

}  // namespace zelu::gui
