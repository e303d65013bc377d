/*
 * Decodes bitmaps in two stages shared by all entry points. ParseHeader turns any accepted header
 * into one DibFormat, having checked its depth, compression and size; DecodeParsed then picks the
 * run-length or the uncompressed decoder from it. The entry points differ only in where they find
 * the header and the pixel bits. Rows are written through the output's row index, so files stored
 * bottom row first come out top row first.
 */
#include "engine/formats/bmp_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;

struct ChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max_value = 0;
};

// For 0x03E0 this gives shift 5 and a largest sample of 31. A zero mask returns early, as its 32
// trailing zeros would make an undefined shift.
ChannelMask MakeMask(std::uint32_t mask) {
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  return {mask, shift, mask >> shift};
}

std::uint8_t MaskedSample(std::uint32_t pixel, const ChannelMask& m) {
  return ScaleSample((pixel & m.mask) >> m.shift, m.max_value);
}

struct DibFormat {
  int width = 0;
  int height = 0;
  bool bottom_up = true;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::array<ChannelMask, 3> masks{};  // red, green, blue
  Palette palette{};
  std::uint64_t length = 0;  // header, masks and palette as the header declares them
};

bool IsKnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

// The decoders rely on this check: run lengths come only with their own depth, and the palette
// branch of ConvertRow sees just 1, 4 or 8 bits, so its division by the depth works out evenly.
bool IsSupportedLayout(int bits, std::uint32_t compression) {
  switch (compression) {
    case kBiRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBiRle8:
      return bits == 8;
    case kBiRle4:
      return bits == 4;
    case kBiBitfields:
    case kBiAlphaBitfields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

// Reads the header, colour masks and as much of the palette as `header` holds; colours
// the header declares but the bytes lack stay black.
bool ParseHeader(std::span<const std::uint8_t> header, DibFormat& f) {
  if (header.size() < 4) return false;
  const std::uint8_t* h = header.data();
  const std::uint32_t header_size = LoadLe32(h);
  if (!IsKnownHeaderSize(header_size) || header.size() < header_size) return false;

  // 64 bits wide, so that negating the lowest 32-bit height cannot overflow.
  std::int64_t width, height;
  std::uint64_t colours;
  std::size_t entry_size;
  if (header_size == kCoreHeaderSize) {
    width = LoadLe16(h + 4);
    height = LoadLe16(h + 6);
    f.bits = LoadLe16(h + 10);
    f.compression = kBiRgb;
    entry_size = 3;
    // The depth is not validated until further down, so the shift is made only for small values.
    colours = f.bits <= 8 ? 1u << f.bits : 0;
  } else {
    width = LoadLe32Signed(h + 4);
    height = LoadLe32Signed(h + 8);
    f.bits = LoadLe16(h + 14);
    f.compression = LoadLe32(h + 16);
    entry_size = 4;
    const std::uint32_t used = LoadLe32(h + 32);
    // A count of zero stands for the full palette, for example 256 colours at 8 bits.
    colours = used != 0 ? used : (f.bits <= 8 ? 1u << f.bits : 0);
  }
  if (!IsSupportedLayout(f.bits, f.compression)) return false;
  // A negative height marks rows stored top row first.
  f.bottom_up = height > 0;
  height = std::abs(height);
  if (!WithinPixelLimit(width, height)) return false;
  f.width = static_cast<int>(width);
  f.height = static_cast<int>(height);

  std::size_t masks_length = 0;
  if (f.compression == kBiBitfields || f.compression == kBiAlphaBitfields) {
    // Only the 40-byte header has its masks behind it, adding to the palette's start. Larger
    // headers contain them at the same offset 40, so one load serves both.
    if (header_size == kInfoHeaderSize) masks_length = f.compression == kBiBitfields ? 12 : 16;
    if (header.size() < kInfoHeaderSize + 12) return false;
    for (int c = 0; c < 3; ++c) f.masks[c] = MakeMask(LoadLe32(h + kInfoHeaderSize + 4 * c));
  } else if (f.bits == 16) {
    f.masks = {MakeMask(0x7C00), MakeMask(0x03E0), MakeMask(0x001F)};
  } else if (f.bits == 32) {
    f.masks = {MakeMask(0xFF0000), MakeMask(0xFF00), MakeMask(0xFF)};
  }

  const std::size_t palette_start = header_size + masks_length;
  // Uses the declared colour count, even above 256, because the pixel bits follow all declared
  // entries. A 40-byte header with 256 colours gives 40 + 256 * 4 = 1064.
  f.length = palette_start + colours * entry_size;
  if (f.bits <= 8 && header.size() >= palette_start) {
    // Bounded by the declared count, the table's size and the whole entries present, so neither
    // side is overrun.
    const std::uint64_t stored =
        std::min<std::uint64_t>({colours, 256, (header.size() - palette_start) / entry_size});
    for (std::size_t i = 0; i < stored; ++i) {
      const std::uint8_t* e = h + palette_start + i * entry_size;
      f.palette[i] = Bgr{e[0], e[1], e[2]};
    }
  }
  return true;
}

void ConvertRow(const DibFormat& f, const std::uint8_t* src, std::uint8_t* dst) {
  switch (f.bits) {
    case 24:
      std::copy(src, src + 3 * f.width, dst);
      return;
    case 16:
    case 32:
      for (int x = 0; x < f.width; ++x, dst += 3) {
        const std::uint32_t pixel = f.bits == 16 ? LoadLe16(src + 2 * x) : LoadLe32(src + 4 * x);
        dst[0] = MaskedSample(pixel, f.masks[2]);
        dst[1] = MaskedSample(pixel, f.masks[1]);
        dst[2] = MaskedSample(pixel, f.masks[0]);
      }
      return;
    default: {
      const int per_byte = 8 / f.bits;
      const unsigned index_mask = (1u << f.bits) - 1;
      for (int x = 0; x < f.width; ++x, dst += 3) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 reads byte 1 with shift 0,
        // its low nibble.
        const int shift = 8 - f.bits * (x % per_byte + 1);
        const Bgr& c = f.palette[(src[x / per_byte] >> shift) & index_mask];
        dst[0] = c.b;
        dst[1] = c.g;
        dst[2] = c.r;
      }
    }
  }
}

bool DecodeUncompressed(const DibFormat& f, std::span<const std::uint8_t> bits, Bitmap& out) {
  const std::uint64_t row_bits = std::uint64_t{static_cast<std::uint32_t>(f.width)} * f.bits;
  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, so the stride is 16, while the
  // last row needs only 15.
  const std::uint64_t stride = (row_bits + 31) / 32 * 4;
  // The last row's padding is often left out.
  if (!RangeFits(bits.size(), 0, stride * (f.height - 1) + (row_bits + 7) / 8)) return false;
  out.Reset(f.width, f.height);
  for (int y = 0; y < f.height; ++y) {
    const int file_row = f.bottom_up ? f.height - 1 - y : y;
    ConvertRow(f, bits.data() + stride * file_row, out.row(y));
  }
  return true;
}

// RLE4 and RLE8. Pixels the stream skips stay black; pixels past a row's end are dropped.
bool DecodeRunLength(const DibFormat& f, std::span<const std::uint8_t> bits, Bitmap& out) {
  out.Reset(f.width, f.height);
  out.Fill(0, 0, 0);
  const bool nibbles = f.compression == kBiRle4;
  std::int64_t x = 0, y = 0;  // y counts rows in file order
  // Relies on y being below the height: y changes only in the escape cases, after which the loop
  // tests it again. x counts on past the edge, since a run does not wrap to the next row.
  auto put = [&](unsigned index) {
    if (x < f.width) {
      std::uint8_t* p =
          out.row(f.bottom_up ? f.height - 1 - static_cast<int>(y) : static_cast<int>(y)) + 3 * x;
      const Bgr& c = f.palette[index];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
    ++x;
  };
  auto nibble_or_byte = [nibbles](std::uint8_t value, int i) -> unsigned {
    if (!nibbles) return value;
    return i % 2 == 0 ? value >> 4 : value & 0x0F;
  };

  std::size_t pos = 0;
  while (y < f.height) {
    if (!RangeFits(bits.size(), pos, 2)) return false;
    const std::uint8_t count = bits[pos];
    const std::uint8_t value = bits[pos + 1];
    pos += 2;
    if (count > 0) {
      // In RLE4 the two nibbles alternate: count 3 with value 0x12 draws colours 1, 2, 1.
      for (int i = 0; i < count; ++i) put(nibble_or_byte(value, i));
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // delta
        if (!RangeFits(bits.size(), pos, 2)) return false;
        x += bits[pos];
        y += bits[pos + 1];
        pos += 2;
        break;
      default: {  // absolute run, padded to a 16-bit boundary
        // Five RLE4 pixels take 3 bytes, and pos then advances by 4.
        const std::size_t length = nibbles ? (value + 1) / 2 : value;
        if (!RangeFits(bits.size(), pos, length)) return false;
        for (int i = 0; i < value; ++i) put(nibble_or_byte(bits[pos + (nibbles ? i / 2 : i)], i));
        pos += (length + 1) & ~std::size_t{1};
      }
    }
  }
  // Reached when all rows are done; the end-of-bitmap mark is not required.
  return true;
}

bool DecodeParsed(const DibFormat& f, std::span<const std::uint8_t> bits, Bitmap& out) {
  const bool ok = f.compression == kBiRle8 || f.compression == kBiRle4
                      ? DecodeRunLength(f, bits, out)
                      : DecodeUncompressed(f, bits, out);
  // Run-length decoding can fail with part of the picture drawn, which must not reach the caller.
  if (!ok) out.Clear();
  return ok;
}

}  // namespace

bool DecodeDib(std::span<const std::uint8_t> header, std::span<const std::uint8_t> bits,
               Bitmap& out) {
  DibFormat f;
  if (!ParseHeader(header, f)) {
    out.Clear();
    return false;
  }
  return DecodeParsed(f, bits, out);
}

bool DecodePackedDib(std::span<const std::uint8_t> dib, Bitmap& out) {
  DibFormat f;
  // The length check keeps subspan within the data, as ParseHeader accepts a palette that is cut
  // short.
  if (!ParseHeader(dib, f) || f.length > dib.size()) {
    out.Clear();
    return false;
  }
  return DecodeParsed(f, dib.subspan(f.length), out);
}

bool DecodeBmp(std::span<const std::uint8_t> bytes, Bitmap& out) {
  // Without the "BM" signature the whole input is taken for a packed DIB.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return DecodePackedDib(bytes, out);
  out.Clear();
  if (bytes.size() < kFileHeaderSize) return false;
  const std::span<const std::uint8_t> dib = bytes.subspan(kFileHeaderSize);
  std::uint64_t bits_offset = LoadLe32(bytes.data() + 10);
  DibFormat f;
  if (bits_offset == 0) {
    // Some writers leave the offset out; the bits then follow the palette.
    if (!ParseHeader(dib, f)) return false;
    bits_offset = kFileHeaderSize + f.length;
  } else if (bits_offset < kFileHeaderSize ||
             !ParseHeader(
                 dib.first(std::min<std::uint64_t>(bits_offset - kFileHeaderSize, dib.size())),
                 f)) {
    return false;
  }
  // An offset equal to the size passes and gives an empty span; the decoders check its length.
  if (bits_offset > bytes.size()) return false;
  return DecodeParsed(f, bytes.subspan(bits_offset), out);
}

// The reported header_length is what the header declares and may exceed the bytes given.
bool ReadDibShape(std::span<const std::uint8_t> header, DibShape& shape) {
  DibFormat f;
  if (!ParseHeader(header, f)) return false;
  shape = DibShape{f.width, f.height, f.bottom_up, f.length};
  return true;
}

}  // namespace zelu
