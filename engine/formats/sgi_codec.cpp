/*
 * Decodes an SGI image held in memory into a bitmap, one channel plane after another. Decode
 * checks the header, the data size and, for encoded files, every entry of the row tables before it
 * allocates the bitmap; the later loops rely on this and index the input without further range
 * checks. Each row is gathered as samples in one reused buffer, then scaled to 8 bits and written
 * to its channel's place in the pixels. DecodeSgi clears the bitmap when decoding fails halfway.
 */
#include "engine/formats/sgi_codec.h"

#include <algorithm>
#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::uint16_t kMagic = 474;

struct SgiFormat {
  int width = 0;
  int height = 0;
  int channels = 0;
  int sample_bytes = 1;
  bool run_length = false;
};

std::uint32_t SampleAt(const std::uint8_t* p, int sample_bytes) {
  return sample_bytes == 2 ? LoadBe16(p) : *p;
}

// One run-length encoded row of `row.size()` samples from `src`.
bool DecodeRunLengthRow(std::span<const std::uint8_t> src, int sample_bytes,
                        std::vector<std::uint32_t>& row) {
  const std::uint8_t* p = src.data();
  const std::uint8_t* end = p + src.size();
  std::size_t x = 0;
  while (x < row.size()) {
    if (end - p < sample_bytes) return false;
    // The count is the low 7 bits, and bit 0x80 chooses literal samples over one repeated sample.
    // With 16-bit samples the code takes two bytes as well.
    const std::uint32_t code = SampleAt(p, sample_bytes);
    p += sample_bytes;
    const std::size_t count = code & 0x7F;
    if (count == 0) return false;  // the row ended early
    // A packet may hold more samples than the row still needs. The surplus is dropped, though
    // literal samples must all be present in src.
    const std::size_t kept = std::min(count, row.size() - x);
    if (code & 0x80) {
      if (static_cast<std::size_t>(end - p) < count * sample_bytes) return false;
      for (std::size_t i = 0; i < kept; ++i)
        row[x + i] = SampleAt(p + i * sample_bytes, sample_bytes);
      p += count * sample_bytes;
    } else {
      if (end - p < sample_bytes) return false;
      std::fill_n(row.begin() + x, kept, SampleAt(p, sample_bytes));
      p += sample_bytes;
    }
    x += kept;
  }
  // A full row ends the decoding, so a closing zero count is not required.
  return true;
}

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize) return false;
  const std::uint8_t* h = bytes.data();
  if (LoadBe16(h) != kMagic || h[2] > 1 || h[3] < 1 || h[3] > 2) return false;
  SgiFormat f;
  f.run_length = h[2] == 1;
  f.sample_bytes = h[3];
  const int dimension = LoadBe16(h + 4);
  f.width = LoadBe16(h + 6);
  // With one dimension the height field is ignored, and with fewer than three the channel field
  // is.
  f.height = dimension == 1 ? 1 : LoadBe16(h + 8);
  f.channels = dimension <= 2 ? 1 : LoadBe16(h + 10);
  const std::uint32_t colour_map = LoadBe32(h + 104);
  if (dimension < 1 || dimension > 3 || f.channels < 1 || f.channels > 4 || colour_map != 0)
    return false;
  if (!WithinPixelLimit(f.width, f.height)) return false;

  const std::uint64_t rows = std::uint64_t{static_cast<std::uint32_t>(f.height)} * f.channels;
  const std::uint64_t row_bytes =
      std::uint64_t{static_cast<std::uint32_t>(f.width)} * f.sample_bytes;
  // Refuse before allocating: verbatim data holds every row, encoded data at least the
  // tables of row starts and lengths.
  if (!RangeFits(bytes.size(), kHeaderSize, f.run_length ? rows * 8 : rows * row_bytes))
    return false;

  if (f.run_length) {
    // A run of at most 127 samples takes two samples' room, so a row needs this much.
    const std::uint64_t least_row =
        (std::uint64_t{static_cast<std::uint32_t>(f.width)} + 126) / 127 * 2 * f.sample_bytes;
    // For 300 one-byte samples, least_row is (300 + 126) / 127 = 3 runs of 2 bytes, so 6.
    const std::uint8_t* table = h + kHeaderSize;
    for (std::uint64_t i = 0; i < rows; ++i) {
      // All row starts come first, then all lengths. With 10 rows and 3 channels, rows is 30 and
      // the first length lies 120 bytes into the table.
      const std::uint32_t length = LoadBe32(table + 4 * (rows + i));
      if (length < least_row || !RangeFits(bytes.size(), LoadBe32(table + 4 * i), length))
        return false;
    }
  }

  const bool alpha = f.channels == 2 || f.channels == 4;
  out.Reset(f.width, f.height, alpha ? 32 : 24);
  const int out_bytes = out.bytes_per_pixel();
  const std::uint32_t max_value = f.sample_bytes == 2 ? 65535 : 255;
  std::vector<std::uint32_t> row(f.width);
  for (int c = 0; c < f.channels; ++c) {
    // Grey (with alpha) fills blue, green and red; colour channels come red first.
    const bool grey = f.channels <= 2 && c == 0;
    // The byte within a BGR or BGRA pixel: four channels go to 2, 1, 0 and 3, while grey with
    // alpha goes to 0 and 3.
    const int target = alpha && c == f.channels - 1 ? 3 : (grey ? 0 : 2 - c);
    for (int r = 0; r < f.height; ++r) {
      // Table entries and verbatim rows are both ordered by channel first, then by row.
      const std::uint64_t index = std::uint64_t{static_cast<std::uint32_t>(c)} * f.height + r;
      if (f.run_length) {
        const std::uint8_t* table = h + kHeaderSize;
        const auto src =
            bytes.subspan(LoadBe32(table + 4 * index), LoadBe32(table + 4 * (rows + index)));
        if (!DecodeRunLengthRow(src, f.sample_bytes, row)) return false;
      } else {
        const std::uint8_t* src = h + kHeaderSize + index * row_bytes;
        for (int x = 0; x < f.width; ++x)
          row[x] = SampleAt(src + x * f.sample_bytes, f.sample_bytes);
      }
      // Rows are stored bottom row first.
      std::uint8_t* dst = out.row(f.height - 1 - r);
      for (int x = 0; x < f.width; ++x, dst += out_bytes) {
        const std::uint8_t v = ScaleSample(row[x], max_value);
        dst[target] = v;
        if (grey) dst[1] = dst[2] = v;
      }
    }
  }
  DropUnusedAlpha(out);
  return true;
}

}  // namespace

bool DecodeSgi(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
