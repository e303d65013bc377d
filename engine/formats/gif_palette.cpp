/*
 * Produces the colour list a GIF output is reduced to, either fixed or derived from the picture.
 * GifPaletteFor picks the source; for a derived palette OptimisedColours first tries
 * FewDistinctColours, which keeps the picture's own colours, and falls back to MedianCut when
 * there are too many. MedianCut bins the pixels once into a coarse colour histogram and then works
 * on boxes of that histogram without going back to the bitmap. Bitmap rows are read as blue,
 * green, red bytes, three to a pixel.
 */
#include "engine/formats/gif_palette.h"

#include <algorithm>
#include <array>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// Has to match the number of entries in SystemPalette20, as GifPaletteFor subtracts it from 256 to
// leave room for 236 more.
constexpr int kSystemColours = 20;
// Five bits give 32 steps per channel and 32768 cells; the shifts by 3 in the MedianCut
// constructor are 8 - 5 and have to change with it.
constexpr int kCellBits = 5;
constexpr int kCellsPerAxis = 1 << kCellBits;

std::uint32_t Packed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

PaletteColour Unpacked(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// Nearest integer to sum / count, a half going to the even neighbour.
std::uint8_t MeanChannel(std::uint64_t sum, std::uint64_t count) {
  return static_cast<std::uint8_t>(
      RoundHalfEvenDiv(static_cast<long long>(sum), static_cast<long long>(count)));
}

// The picture's colours that are not fixed, when there are at most max_colours of them.
bool FewDistinctColours(const Bitmap& bitmap, int max_colours, std::span<const PaletteColour> fixed,
                        std::vector<PaletteColour>& colours) {
  // One bit for each 24-bit colour, 2 MiB in all: colour 65 is bit 1 of word 1.
  std::vector<std::uint64_t> seen((1u << 24) / 64, 0);
  auto mark = [&seen](std::uint32_t rgb) {
    const std::uint64_t bit = std::uint64_t{1} << (rgb & 63);
    const bool was_seen = (seen[rgb >> 6] & bit) != 0;
    seen[rgb >> 6] |= bit;
    return was_seen;
  };
  // Marking the fixed colours first makes the scan treat them as already seen, so they take up no
  // place among max_colours.
  for (const PaletteColour& colour : fixed) mark(Packed(colour.red, colour.green, colour.blue));
  std::vector<std::uint32_t> found;
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      const std::uint32_t rgb = Packed(p[2], p[1], p[0]);
      if (mark(rgb)) continue;
      // Only a further new colour fails here; exactly max_colours is still accepted, and colours
      // is untouched on failure.
      if (static_cast<int>(found.size()) == max_colours) return false;
      found.push_back(rgb);
    }
  }
  std::sort(found.begin(), found.end());
  colours.clear();
  for (std::uint32_t rgb : found) colours.push_back(Unpacked(rgb));
  return true;
}

// The sums keep all 8 bits of each channel, so a box's mean is not rounded to the 5-bit grid.
struct Cell {
  std::uint64_t count = 0;
  std::array<std::uint64_t, 3> sum{};  // red, green, blue
};

struct Box {
  std::array<int, 3> low{};  // cell coordinates per channel, inclusive
  std::array<int, 3> high{};
  std::uint64_t count = 0;
};

class MedianCut {
 public:
  explicit MedianCut(const Bitmap& bitmap) : cells_(kCellsPerAxis * kCellsPerAxis * kCellsPerAxis) {
    for (int y = 0; y < bitmap.height(); ++y) {
      const std::uint8_t* p = bitmap.row(y);
      for (int x = 0; x < bitmap.width(); ++x, p += 3) {
        Cell& cell = cells_[Index({p[2] >> 3, p[1] >> 3, p[0] >> 3})];
        ++cell.count;
        cell.sum[0] += p[2];
        cell.sum[1] += p[1];
        cell.sum[2] += p[0];
      }
    }
  }

  std::vector<PaletteColour> Colours(int max_colours) {
    std::vector<Box> boxes;
    Box all;
    all.high = {kCellsPerAxis - 1, kCellsPerAxis - 1, kCellsPerAxis - 1};
    // An empty bitmap has no occupied cell, so no box is made and the result is empty.
    if (Shrink(all)) boxes.push_back(all);
    while (static_cast<int>(boxes.size()) < max_colours) {
      // Split the most populous box that covers more than one cell.
      Box* widest = nullptr;
      for (Box& box : boxes) {
        if (box.low == box.high) continue;
        if (widest == nullptr || box.count > widest->count) widest = &box;
      }
      // The boxes left are single cells, so fewer than max_colours colours come back.
      if (widest == nullptr) break;
      // Split returns by value and is done with *widest before push_back may move the boxes.
      boxes.push_back(Split(*widest));
    }
    std::vector<PaletteColour> colours;
    for (const Box& box : boxes) colours.push_back(Mean(box));
    return colours;
  }

 private:
  static int Index(const std::array<int, 3>& c) {
    // Red is in the top five bits: colour (200, 100, 50) is cell {25, 12, 6}, index 25600 + 384 +
    // 6 = 25990.
    return (c[0] << (2 * kCellBits)) | (c[1] << kCellBits) | c[2];
  }

  template <typename Visit>
  void ForEachCell(const Box& box, Visit visit) const {
    std::array<int, 3> c;
    for (c[0] = box.low[0]; c[0] <= box.high[0]; ++c[0])
      for (c[1] = box.low[1]; c[1] <= box.high[1]; ++c[1])
        for (c[2] = box.low[2]; c[2] <= box.high[2]; ++c[2]) visit(c, cells_[Index(c)]);
  }

  // Tightens the box around its occupied cells and counts its pixels; false when empty.
  bool Shrink(Box& box) const {
    Box tight;
    // Starts inside out, so the first occupied cell sets both bounds.
    tight.low = {kCellsPerAxis, kCellsPerAxis, kCellsPerAxis};
    tight.high = {-1, -1, -1};
    ForEachCell(box, [&tight](const std::array<int, 3>& c, const Cell& cell) {
      if (cell.count == 0) return;
      tight.count += cell.count;
      for (int axis = 0; axis < 3; ++axis) {
        tight.low[axis] = std::min(tight.low[axis], c[axis]);
        tight.high[axis] = std::max(tight.high[axis], c[axis]);
      }
    });
    if (tight.count == 0) return false;
    box = tight;
    return true;
  }

  // Cuts the box across its longest side where half of its pixels lie below; returns the
  // upper part and keeps the lower in box.
  Box Split(Box& box) const {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (box.high[a] - box.low[a] > box.high[axis] - box.low[axis]) axis = a;
    std::array<std::uint64_t, kCellsPerAxis> slices{};
    ForEachCell(box, [&slices, axis](const std::array<int, 3>& c, const Cell& cell) {
      slices[c[axis]] += cell.count;
    });
    // Stopping below high keeps a slice for the upper part. With slices 10, 20, 70 of 100 pixels,
    // cut moves to 1 and stops there with 30 below, giving parts of 30 and 70.
    int cut = box.low[axis];
    std::uint64_t below = slices[cut];
    while (cut + 1 < box.high[axis] && 2 * below < box.count) below += slices[++cut];
    Box upper = box;
    upper.low[axis] = cut + 1;
    box.high[axis] = cut;
    // The box came in tight, so its end slices hold pixels and neither part can be empty; the
    // results need no check.
    Shrink(box);
    Shrink(upper);
    return upper;
  }

  PaletteColour Mean(const Box& box) const {
    std::array<std::uint64_t, 3> sum{};
    ForEachCell(box, [&sum](const std::array<int, 3>&, const Cell& cell) {
      for (int channel = 0; channel < 3; ++channel) sum[channel] += cell.sum[channel];
    });
    return {MeanChannel(sum[0], box.count), MeanChannel(sum[1], box.count),
            MeanChannel(sum[2], box.count)};
  }

  std::vector<Cell> cells_;
};

}  // namespace

std::vector<PaletteColour> SystemPalette20() {
  return {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  };
}

std::vector<PaletteColour> WebPalette216() {
  std::vector<PaletteColour> colours;
  // Entry 36 * red + 6 * green + blue: steps 1, 2, 3 are entry 51, the colour (51, 102, 153).
  for (int red = 0; red < 6; ++red)
    for (int green = 0; green < 6; ++green)
      for (int blue = 0; blue < 6; ++blue)
        colours.push_back({static_cast<std::uint8_t>(51 * red),
                           static_cast<std::uint8_t>(51 * green),
                           static_cast<std::uint8_t>(51 * blue)});
  return colours;
}

std::vector<PaletteColour> OptimisedColours(const Bitmap& bitmap, int max_colours,
                                            std::span<const PaletteColour> fixed) {
  std::vector<PaletteColour> colours;
  if (FewDistinctColours(bitmap, max_colours, fixed, colours)) return colours;
  return MedianCut(bitmap).Colours(max_colours);
}

std::vector<PaletteColour> GifPaletteFor(const Bitmap& bitmap, int palette_choice) {
  switch (palette_choice) {
    case 0:
      return SystemPalette20();
    case 1:
      return WebPalette216();
    case 2:
      return OptimisedColours(bitmap, 256, {});
    default: {
      std::vector<PaletteColour> palette = SystemPalette20();
      // The system colours keep indexes 0 to 19, and passing them as fixed stops the exact-colour
      // path from repeating them.
      const std::vector<PaletteColour> extra =
          OptimisedColours(bitmap, 256 - kSystemColours, palette);
      palette.insert(palette.end(), extra.begin(), extra.end());
      return palette;
    }
  }
}

}  // namespace zelu
