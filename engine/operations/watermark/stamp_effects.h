// The effect settings of a watermark ("Eff" of its command): how the stamp is built and
// how it is laid over the picture.
#pragma once

#include "engine/core/colour_text.h"

namespace zelu {

struct StampEffects {
  int mode = 0;  // blend mode index
  bool transparency_on = false;
  int transparency = 0;  // percent
  bool rotate_on = false;
  int rotation = 0;  // degrees, positive turns clockwise
  bool flip_on = false;
  int flip_kind = 0;  // 0 mirror left-right, 1 upside down
  bool shadow_on = false;
  int shadow_x = 5;  // pixels of the sample picture
  int shadow_y = 5;
  ColourValue shadow_colour = 0x000000;
  bool key_on = false;  // the transparent colour
  ColourValue key_colour = 0xFFFFFF;

  bool operator==(const StampEffects&) const = default;
};

}  // namespace zelu
