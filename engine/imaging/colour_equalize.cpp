#include "engine/imaging/colour_equalize.h"

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// nearest(255 * p), the product taken exactly (long double holds it).
std::uint8_t ScaledShare(double p) { return static_cast<std::uint8_t>(RoundHalfEven(255.0L * p)); }

ChannelTable EqualizeTable(const Histogram& histogram, double pixels) {
  ChannelTable table{};
  // The running share is rounded to double at every step, as it is stored.
  double share = histogram[0] / pixels;
  table[0] = ScaledShare(share);
  for (int i = 1; i <= 255; ++i) {
    share = share + histogram[i] / pixels;
    table[i] = ScaledShare(share);
  }
  return table;
}

}  // namespace

std::array<ChannelTable, 3> EqualizeTables(const Bitmap& bitmap) {
  const double pixels = static_cast<double>(bitmap.width()) * bitmap.height();
  const std::array<Histogram, 3> histograms = CountChannels(bitmap);
  std::array<ChannelTable, 3> tables;
  for (int k = 0; k < 3; ++k) tables[k] = EqualizeTable(histograms[k], pixels);
  return tables;
}

bool ColorEqualize(Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  ApplyChannelTables(bitmap, EqualizeTables(bitmap));
  return true;
}

}  // namespace zelu
