#include "engine/imaging/black_white.h"

#include "engine/imaging/pixel_tables.h"

namespace zelu {

void BlackWhite(Bitmap& bitmap) {
  SumTable grey{};
  // 21845 / 65536 is a little under a third: pure white gives 254.
  for (int sum = 0; sum <= kMaxChannelSum; ++sum)
    grey[sum] = static_cast<std::uint8_t>((sum * 21845) >> 16);
  ApplySumTables(bitmap, {grey, grey, grey});
}

}  // namespace zelu
