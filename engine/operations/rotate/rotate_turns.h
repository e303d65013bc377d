// The five turns of the rotate operation, in the order of its radio group: the index is
// the command's Type.
#pragma once

#include <string_view>

#include "engine/core/bitmap.h"

namespace zelu {

struct RotateTurn {
  std::string_view radio_item;  // the dialog's text
  std::string_view display;     // the display part of the scheme text
  void (*turn)(Bitmap&);        // the pixel primitive
};

// The turn of a Type; nothing outside 0 to 4.
const RotateTurn* RotateTurnAt(int type);

// Turns bitmap by the turn of type; a type outside 0 to 4 leaves it as it is.
void TurnBitmap(Bitmap& bitmap, int type);

}  // namespace zelu
