/*
 * Expands run-length coded lines into grey 24-bit rows. Decode checks the header and walks the
 * lines, each led by a 16-bit length, and DecodeLine fills one row from its own slice. DecodeCut
 * empties the bitmap when either of them fails.
 */
#include "engine/formats/cut_codec.h"

#include <algorithm>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 6;

// One run-length encoded line into `width` grey pixels.
bool DecodeLine(std::span<const std::uint8_t> src, int width, std::uint8_t* dst) {
  std::size_t pos = 0;
  int x = 0;
  while (x < width) {
    if (pos >= src.size()) return false;
    const std::uint8_t code = src[pos++];
    const int count = code & 0x7F;
    if (count == 0) return false;  // the line ended early
    // A run may pass the line's end: with 10 pixels left and a count of 20, 10 are drawn and the
    // rest dropped.
    const int kept = std::min(count, width - x);
    if (code & 0x80) {
      if (pos >= src.size()) return false;
      std::fill_n(dst + 3 * x, 3 * kept, src[pos++]);
    } else {
      if (src.size() - pos < static_cast<std::size_t>(count)) return false;
      for (int i = 0; i < kept; ++i) std::fill_n(dst + 3 * (x + i), 3, src[pos + i]);
      pos += count;
    }
    x += kept;
  }
  return true;
}

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize) return false;
  const int width = LoadLe16(bytes.data());
  const int height = LoadLe16(bytes.data() + 2);
  if (!WithinPixelLimit(width, height)) return false;
  // Refuse before allocating: every line has its length word and at least one two-byte
  // run for each 127 pixels.
  const std::uint64_t least_line = 2 + (static_cast<std::uint64_t>(width) + 126) / 127 * 2;
  // For width 200 that is (200 + 126) / 127 = 2 runs, so at least 2 + 2 * 2 = 6 bytes a line.
  if ((bytes.size() - kHeaderSize) / least_line < static_cast<std::uint64_t>(height)) return false;

  out.Reset(width, height);
  std::size_t pos = kHeaderSize;
  for (int y = 0; y < height; ++y) {
    if (!RangeFits(bytes.size(), pos, 2)) return false;
    const std::size_t length = LoadLe16(bytes.data() + pos);
    pos += 2;
    if (!RangeFits(bytes.size(), pos, length)) return false;
    if (!DecodeLine(bytes.subspan(pos, length), width, out.row(y))) return false;
    // The next line is found from the length word, not from where decoding stopped, so leftover
    // bytes are skipped.
    pos += length;
  }
  return true;
}

}  // namespace

bool DecodeCut(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
