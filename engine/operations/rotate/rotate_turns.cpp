#include "engine/operations/rotate/rotate_turns.h"

#include <array>

#include "engine/core/translate.h"
#include "engine/imaging/quarter_turns.h"

namespace zelu {

namespace {

// The radio texts are marked for the catalogues; the display parts are scheme text.
constexpr std::array<RotateTurn, 5> kTurns = {{
    {TrLater("逆时针90度"), "左旋90°", RotateLeft90},
    {TrLater("180度"), "180°", Rotate180},
    {TrLater("顺时针90度"), "右旋90°", RotateRight90},
    {TrLater("左右翻转"), "左右翻转", MirrorLeftRight},
    {TrLater("上下翻转"), "上下翻转", FlipTopBottom},
}};

}  // namespace

const RotateTurn* RotateTurnAt(int type) {
  if (type < 0 || type >= static_cast<int>(kTurns.size())) return nullptr;
  return &kTurns[static_cast<std::size_t>(type)];
}

void TurnBitmap(Bitmap& bitmap, int type) {
  if (const RotateTurn* turn = RotateTurnAt(type)) turn->turn(bitmap);
}

}  // namespace zelu
