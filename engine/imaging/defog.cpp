#include "engine/imaging/defog.h"

#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

// The picture blended with itself: multiply in the shadows, screen in the highlights.
int SelfBlend(int c) { return c < 128 ? c * c / 127 : 255 - (255 - c) * (255 - c) / 127; }

}  // namespace

void Defog(Bitmap& bitmap, int strength) {
  const int keep = (100 - strength) * 65536 / 100;
  const int blend = strength * 65536 / 100;
  ChannelTable table{};
  for (int c = 0; c <= 255; ++c)
    table[c] = static_cast<std::uint8_t>((SelfBlend(c) * blend + c * keep) >> 16);
  ApplyChannelTables(bitmap, {table, table, table});
}

}  // namespace zelu
