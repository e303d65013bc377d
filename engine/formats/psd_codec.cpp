/*
 * Decodes the merged picture of 8-bit grey, indexed and RGB files, passing over the layers. Decode
 * moves one position forward through the header, three length-prefixed sections and the
 * compression code, then lists where each needed row starts and how long it is. That list lets one
 * loop serve raw and PackBits data. Channels are stored one after another, so an RGB bitmap is
 * filled a channel at a time, and whether its alpha matters is settled last.
 */
#include "engine/formats/psd_codec.h"

#include <algorithm>
#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 26;
constexpr int kModeGrey = 1;
constexpr int kModeIndexed = 2;
constexpr int kModeRgb = 3;

// Moves past one length-prefixed section; false when it runs past the end.
bool SkipSection(std::span<const std::uint8_t> bytes, std::size_t& pos) {
  if (!RangeFits(bytes.size(), pos, 4)) return false;
  const std::uint32_t length = LoadBe32(bytes.data() + pos);
  if (!RangeFits(bytes.size(), pos + 4, length)) return false;
  // The position moves only once the whole section is known to fit.
  pos += 4 + length;
  return true;
}

// One PackBits row of row.size() bytes from src.
bool UnpackBitsRow(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& row) {
  std::size_t pos = 0, x = 0;
  while (x < row.size()) {
    if (pos >= src.size()) return false;
    const int code = static_cast<std::int8_t>(src[pos++]);
    if (code == -128) continue;
    // A code of 2 copies the next 3 bytes, and -2 repeats the next byte 3 times; -128 above
    // produces nothing.
    const std::size_t count = code >= 0 ? code + 1 : 1 - code;
    // A run that passes the row's end is cut to fit, though a literal run must still be wholly
    // present in src.
    const std::size_t kept = std::min(count, row.size() - x);
    if (code >= 0) {
      if (src.size() - pos < count) return false;
      std::copy_n(src.begin() + pos, kept, row.begin() + x);
      pos += count;
    } else {
      if (pos >= src.size()) return false;
      std::fill_n(row.begin() + x, kept, src[pos++]);
    }
    x += kept;
  }
  return true;
}

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize) return false;
  const std::uint8_t* h = bytes.data();
  if (LoadBe32(h) != 0x38425053 || LoadBe16(h + 4) != 1) return false;  // "8BPS", version 1
  const int channels = LoadBe16(h + 12);
  const std::uint32_t height = LoadBe32(h + 14);
  const std::uint32_t width = LoadBe32(h + 18);
  const int depth = LoadBe16(h + 22);
  const int mode = LoadBe16(h + 24);
  if (depth != 8 || (mode != kModeGrey && mode != kModeIndexed && mode != kModeRgb)) return false;
  const int colour_channels = mode == kModeRgb ? 3 : 1;
  if (channels < colour_channels || channels > 56) return false;
  if (!WithinPixelLimit(width, height)) return false;
  // Only RGB takes a fourth channel as alpha; further channels, and extra ones in grey or indexed
  // files, are ignored.
  const bool alpha = mode == kModeRgb && channels > 3;
  const int used_channels = colour_channels + (alpha ? 1 : 0);

  std::size_t pos = kHeaderSize;
  Palette palette = GreyPalette();
  // The palette is read in place without moving pos, because the first SkipSection below passes
  // over this same section.
  if (mode == kModeIndexed) {
    // 256 reds, then 256 greens, then 256 blues.
    if (!RangeFits(bytes.size(), pos, 4) || LoadBe32(h + pos) < 768 ||
        !RangeFits(bytes.size(), pos + 4, 768))
      return false;
    const std::uint8_t* p = h + pos + 4;
    for (int i = 0; i < 256; ++i) palette[i] = Bgr{p[512 + i], p[256 + i], p[i]};
  }
  if (!SkipSection(bytes, pos) || !SkipSection(bytes, pos) || !SkipSection(bytes, pos))
    return false;  // colour mode data, image resources, layers and masks
  if (!RangeFits(bytes.size(), pos, 2)) return false;
  const int compression = LoadBe16(h + pos);
  pos += 2;
  if (compression > 1) return false;

  // Where each used row (channel by channel, top row first) starts and how long it is.
  const std::uint64_t rows = std::uint64_t{height} * used_channels;
  std::vector<std::uint64_t> row_start(rows), row_length(rows);
  if (compression == 0) {
    if (!RangeFits(bytes.size(), pos, rows * width)) return false;
    for (std::uint64_t i = 0; i < rows; ++i) {
      row_start[i] = pos + i * width;
      row_length[i] = width;
    }
  } else {
    // The length table covers every channel, used or not, and the row data starts behind all of
    // it. With 100 rows and 5 RGB channels it takes 1000 bytes, of which the first 400 entries are
    // read.
    const std::uint64_t table_size = std::uint64_t{height} * channels * 2;
    if (!RangeFits(bytes.size(), pos, table_size)) return false;
    // A row of PackBits holds at most 128 bytes for every two.
    const std::uint64_t least_row = (std::uint64_t{width} + 127) / 128 * 2;
    std::uint64_t start = pos + table_size;
    for (std::uint64_t i = 0; i < rows; ++i) {
      row_start[i] = start;
      row_length[i] = LoadBe16(h + pos + 2 * i);
      // A row 300 pixels wide needs at least 6 bytes, so a shorter one is refused before the
      // bitmap is allocated.
      if (row_length[i] < least_row) return false;
      start += row_length[i];
    }
    // Rows lie end to end, so this one check on the final position covers every subspan taken
    // below.
    if (start > bytes.size()) return false;
  }

  out.Reset(static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24);
  const int out_bytes = out.bytes_per_pixel();
  std::vector<std::uint8_t> row(width);
  for (int c = 0; c < used_channels; ++c) {
    // Colour channels come red first; the fourth is alpha.
    const int target = c == 3 ? 3 : 2 - c;
    for (std::uint32_t y = 0; y < height; ++y) {
      // Must follow the order in which row_start was filled: all rows of one channel, then the
      // next channel.
      const std::uint64_t i = std::uint64_t{static_cast<std::uint32_t>(c)} * height + y;
      const auto src = bytes.subspan(row_start[i], row_length[i]);
      if (compression == 0) {
        std::copy(src.begin(), src.end(), row.begin());
      } else if (!UnpackBitsRow(src, row)) {
        // Can happen after earlier rows were written; DecodePsd then clears the bitmap.
        return false;
      }
      std::uint8_t* dst = out.row(static_cast<int>(y));
      for (std::uint32_t x = 0; x < width; ++x, dst += out_bytes) {
        // Grey goes through the identity palette, so it shares this path with indexed pictures,
        // and the single pass sets all three bytes. In RGB each pass sets one byte of every pixel.
        if (colour_channels == 1) {
          const Bgr& colour = palette[row[x]];
          dst[0] = colour.b;
          dst[1] = colour.g;
          dst[2] = colour.r;
        } else {
          dst[target] = row[x];
        }
      }
    }
  }
  // Needs the alpha pass finished, since it looks at the alpha of the whole picture.
  DropUnusedAlpha(out);
  return true;
}

}  // namespace

bool DecodePsd(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
