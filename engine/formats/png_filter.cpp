#include "engine/formats/png_filter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace zelu {

namespace {

constexpr int kFilters = 5;

inline unsigned Magnitude(std::uint8_t value) { return value < 128 ? value : 256u - value; }

inline int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row as RGB, the order PNG stores.
void ToRgb(const std::uint8_t* bgr, int width, std::uint8_t* rgb) {
  for (int x = 0; x < width; ++x, bgr += 3, rgb += 3) {
    rgb[0] = bgr[2];
    rgb[1] = bgr[1];
    rgb[2] = bgr[0];
  }
}

// Each filter over the whole row, one loop each so the compiler can vectorise them; the
// left neighbour of the first pixel and the row above the first row are zeros.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
               std::uint8_t* const candidates[kFilters], unsigned long sums[kFilters]) {
  for (int f = 0; f < kFilters; ++f) sums[f] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    candidates[0][i] = row[i];
    sums[0] += Magnitude(row[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
    candidates[1][i] = v;
    sums[1] += Magnitude(v);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(row[i] - above[i]);
    candidates[2][i] = v;
    sums[2] += Magnitude(v);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int left = i >= 3 ? row[i - 3] : 0;
    const std::uint8_t v = static_cast<std::uint8_t>(row[i] - ((left + above[i]) >> 1));
    candidates[3][i] = v;
    sums[3] += Magnitude(v);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int left = i >= 3 ? row[i - 3] : 0;
    const int upper_left = i >= 3 ? above[i - 3] : 0;
    const std::uint8_t v = static_cast<std::uint8_t>(row[i] - Paeth(left, above[i], upper_left));
    candidates[4][i] = v;
    sums[4] += Magnitude(v);
  }
}

}  // namespace

void FilterPngRows(const Bitmap& bitmap, int first, int last, std::uint8_t* out) {
  const int width = bitmap.width();
  const std::size_t n = static_cast<std::size_t>(width) * 3;
  // Row, the row above, and the five candidates, allocated once for the band.
  std::vector<std::uint8_t> buffer(n * (2 + kFilters), 0);
  std::uint8_t* row = buffer.data();
  std::uint8_t* above = row + n;
  std::uint8_t* candidates[kFilters];
  for (int f = 0; f < kFilters; ++f) candidates[f] = above + n * (1 + f);
  if (first > 0) ToRgb(bitmap.row(first - 1), width, above);
  for (int y = first; y < last; ++y, out += n + 1) {
    ToRgb(bitmap.row(y), width, row);
    unsigned long sums[kFilters];
    FilterRow(row, above, n, candidates, sums);
    // The first of equal sums wins.
    int best = 0;
    for (int f = 1; f < kFilters; ++f)
      if (sums[f] < sums[best]) best = f;
    out[0] = static_cast<std::uint8_t>(best);
    std::memcpy(out + 1, candidates[best], n);
    std::swap(row, above);
  }
}

}  // namespace zelu
