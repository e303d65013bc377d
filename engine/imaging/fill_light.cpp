#include "engine/imaging/fill_light.h"

#include "engine/imaging/colour_equalize.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

void AutoFillLight(Bitmap& bitmap) {
  if (bitmap.empty()) return;
  // (7 x + equalised x) >> 3 depends on x alone, so no equalised copy is needed.
  std::array<ChannelTable, 3> tables = EqualizeTables(bitmap);
  for (ChannelTable& table : tables)
    for (int x = 0; x <= 255; ++x) table[x] = static_cast<std::uint8_t>((7 * x + table[x]) >> 3);
  ApplyChannelTables(bitmap, tables);
}

}  // namespace zelu
