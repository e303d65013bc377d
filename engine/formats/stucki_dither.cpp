/*
 * Reduces a bitmap to palette indexes in one pass from the top row down, pushing each pixel's
 * colour error on to later pixels. DitherStucki adds the carried error to a pixel, asks
 * NearestColour for an index and spreads what remains over three rows of sums. The lookup keeps
 * its table for the whole picture and views the caller's palette without copying it.
 */
#include "engine/formats/stucki_dither.h"

#include <algorithm>
#include <array>

namespace zelu {

namespace {

// Nearest palette colour by exhaustive search, remembered in a small direct-mapped table
// because neighbouring pixels mostly ask for the same colours.
class NearestColour {
 public:
  explicit NearestColour(std::span<const PaletteColour> palette) : palette_(palette) {
    // A packed colour leaves the top byte zero, so kEmpty matches none and the first request for a
    // slot always searches.
    for (Slot& slot : slots_) slot.rgb = kEmpty;
  }

  std::uint8_t Find(int red, int green, int blue) {
    // Each channel must lie in 0..255, or the packed bytes would overlap; DitherStucki clamps
    // before calling.
    const std::uint32_t rgb = (static_cast<std::uint32_t>(red) << 16) |
                              (static_cast<std::uint32_t>(green) << 8) |
                              static_cast<std::uint32_t>(blue);
    // The top 14 bits of the 32-bit product pick one of 16384 slots. Colours that share a slot
    // evict each other, which costs a new search but cannot give a wrong index, because the whole
    // colour is compared.
    Slot& slot = slots_[(rgb * 2654435761u) >> (32 - kSlotBits)];
    if (slot.rgb != rgb) {
      slot.rgb = rgb;
      slot.index = Search(red, green, blue);
    }
    return slot.index;
  }

 private:
  static constexpr int kSlotBits = 14;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  struct Slot {
    std::uint32_t rgb;
    std::uint8_t index;
  };

  std::uint8_t Search(int red, int green, int blue) const {
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < static_cast<int>(palette_.size()); ++i) {
      const int dr = red - palette_[i].red;
      const int dg = green - palette_[i].green;
      const int db = blue - palette_[i].blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < best_distance) {
        best_distance = distance;
        best = i;
      }
    }
    return static_cast<std::uint8_t>(best);
  }

  std::span<const PaletteColour> palette_;
  std::array<Slot, 1 << kSlotBits> slots_;
};

struct Weight {
  int row;  // 0 the current row, 1 and 2 the rows below
  int dx;
  int weight;
};

// clang-format off
constexpr std::array<Weight, 12> kStucki = {{
                                {0, 1, 8}, {0, 2, 4},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
    {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1},
}};
// clang-format on
constexpr int kStuckiSum = 42;
constexpr int kMargin = 2;  // the kernel reaches two pixels to each side

}  // namespace

std::vector<std::uint8_t> DitherStucki(const Bitmap& bitmap,
                                       std::span<const PaletteColour> palette) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  std::vector<std::uint8_t> indexes(static_cast<std::size_t>(width) * height);
  NearestColour nearest(palette);
  // Three rows of accumulated weighted errors, 3 channels each, with margins so that the
  // kernel never needs a bounds check; rotated as the rows advance.
  const std::size_t row_values = static_cast<std::size_t>(width + 2 * kMargin) * 3;
  std::array<std::vector<int>, 3> errors;
  for (auto& row : errors) row.assign(row_values, 0);

  for (int y = 0; y < height; ++y) {
    const std::uint8_t* bgr = bitmap.row(y);
    std::uint8_t* out = indexes.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x, bgr += 3) {
      // Sums stay undivided until here, so small shares add up before rounding: a sum of 100 adds
      // 2, one of -100 takes 2 away.
      int* carried = &errors[0][(x + kMargin) * 3];
      const int red = std::clamp(bgr[2] + carried[0] / kStuckiSum, 0, 255);
      const int green = std::clamp(bgr[1] + carried[1] / kStuckiSum, 0, 255);
      const int blue = std::clamp(bgr[0] + carried[2] / kStuckiSum, 0, 255);
      const std::uint8_t index = nearest.Find(red, green, blue);
      out[x] = index;
      // The error is measured from the clamped colour, so whatever went beyond 0..255 is dropped
      // and does not build up.
      const int error[3] = {red - palette[index].red, green - palette[index].green,
                            blue - palette[index].blue};
      if (error[0] == 0 && error[1] == 0 && error[2] == 0) continue;
      for (const Weight& w : kStucki) {
        // At x = 0 and dx = -2 this is the first value of the row. Sums that land in the margins
        // are never read.
        int* target = &errors[w.row][(x + kMargin + w.dx) * 3];
        for (int c = 0; c < 3; ++c) target[c] += w.weight * error[c];
      }
    }
    // The finished row moves to the end and becomes the row two below the next one. It must be
    // cleared, or its old errors would be carried again.
    std::rotate(errors.begin(), errors.begin() + 1, errors.end());
    std::fill(errors[2].begin(), errors[2].end(), 0);
  }
  return indexes;
}

}  // namespace zelu
