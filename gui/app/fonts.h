// Start-up: the window font.
#pragma once

namespace zelu::gui {

// The window font and the face names the original used, mapped to faces with Chinese
// glyphs that this machine has.
void SetUpFonts();

}  // namespace zelu::gui
