/*
 * Decodes the first entry of an icon or cursor directory into a 32-bit BGRA bitmap. DecodeIcon
 * checks the directory, cuts out the bytes the entry points to and looks at how they start: a PNG
 * signature sends them to DecodePng, anything else to DecodeDibEntry. The DIB path validates
 * header, palette and row sizes before touching pixels, then fills colour through ColourRow and
 * settles alpha last, because the choice between stored alpha and mask depends on the whole image.
 */
#include "engine/formats/icon_codec.h"

#include <algorithm>
#include <array>

#include "engine/core/pixel_limit.h"
#include "engine/formats/png_codec.h"

namespace zelu {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

// Little-endian read without a bounds check: the caller must know that at + 1 lies inside b.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 would reach the sign bit of an int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Holds 256 entries whatever the bit depth, so any index of up to 8 bits stays inside the array.
struct Palette {
  std::array<std::uint8_t, 256 * 4> bgrx{};  // zero (black) past the stored entries
};

// One row of the colour (XOR) bitmap as BGRA, alpha from the 32-bit entry or opaque.
void ColourRow(const std::uint8_t* src, int bpp, int width, const Palette& palette,
               std::uint8_t* dst) {
  for (int x = 0; x < width; ++x, dst += 4) {
    if (bpp >= 24) {
      const std::uint8_t* p = src + x * (bpp / 8);
      dst[0] = p[0];
      dst[1] = p[1];
      dst[2] = p[2];
      dst[3] = bpp == 32 ? p[3] : 255;
      continue;
    }
    // Indexed pixels are packed from the high bits down. With bpp 4 and x = 3, per_byte is 2 and
    // the shift is 8 - 4 * 2 = 0, which picks the low half of src[1].
    const int per_byte = 8 / bpp;
    const int shift = 8 - bpp * (x % per_byte + 1);
    const int index = (src[x / per_byte] >> shift) & ((1 << bpp) - 1);
    std::copy_n(palette.bgrx.begin() + 4 * index, 3, dst);
    dst[3] = 255;
  }
}

bool DecodeDibEntry(std::span<const std::uint8_t> dib, Bitmap& out) {
  if (dib.size() < kInfoHeaderSize) return false;
  const std::uint32_t header_size = U32(dib, 0);
  const auto width = static_cast<std::int32_t>(U32(dib, 4));
  const auto double_height = static_cast<std::int32_t>(U32(dib, 8));
  const std::uint32_t bpp = U16(dib, 14);
  const std::uint32_t compression = U32(dib, 16);
  const std::uint32_t colours_used = U32(dib, 32);
  // The stored height covers the colour bitmap and the mask below it.
  const std::int32_t height = double_height / 2;
  // Bounding header_size by the data also keeps the later dib.size() - offset from wrapping.
  // Compression 0 means plain uncompressed rows.
  if (header_size < kInfoHeaderSize || header_size > dib.size() || compression != 0) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  if (!WithinPixelLimit(width, height)) return false;

  Palette palette;
  std::size_t offset = header_size;
  if (bpp <= 8) {
    // A stored count of zero means a full palette, 256 entries at 8 bits. A larger count than the
    // depth can index is refused, as it could overrun Palette.
    const std::uint32_t count = colours_used == 0 ? 1u << bpp : colours_used;
    if (count > (1u << bpp) || dib.size() - offset < std::size_t{count} * 4) return false;
    std::copy_n(dib.begin() + static_cast<std::ptrdiff_t>(offset), count * 4, palette.bgrx.begin());
    offset += std::size_t{count} * 4;
  }
  // Rows are padded to 4 bytes: a width of 17 at 24 bits needs 51 bytes and takes 52, and its mask
  // row takes 4.
  const std::size_t colour_stride = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
  const std::size_t mask_stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t colour_size = colour_stride * static_cast<std::size_t>(height);
  const std::size_t mask_size = mask_stride * static_cast<std::size_t>(height);
  if (dib.size() - offset < colour_size) return false;
  const std::uint8_t* colour = dib.data() + offset;
  // The mask may be left out of a 32-bit entry, which carries alpha of its own.
  const bool has_mask = dib.size() - offset - colour_size >= mask_size;
  if (!has_mask && bpp != 32) return false;
  const std::uint8_t* mask = colour + colour_size;

  out.Reset(width, height, 32);
  // Stays false when every alpha byte of a 32-bit entry is zero. Such an image would be wholly
  // invisible, so its alpha is taken as unused.
  bool any_alpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
    std::uint8_t* dst = out.row(y);
    ColourRow(colour + stored_row * colour_stride, static_cast<int>(bpp), width, palette, dst);
    if (bpp == 32)
      for (int x = 0; x < width; ++x) any_alpha = any_alpha || dst[4 * x + 3] != 0;
  }
  // An entry without alpha of its own takes its transparency from the mask: set bits are
  // transparent.
  if (bpp == 32 && any_alpha) return true;
  // Just 32-bit entries with unused alpha get here, as other depths without a mask were refused
  // above.
  if (!has_mask) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.row(y)[4 * x + 3] = 255;
    return true;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* bits = mask + static_cast<std::size_t>(height - 1 - y) * mask_stride;
    std::uint8_t* dst = out.row(y);
    // The leftmost pixel is the highest bit: x = 10 reads bit 5 of bits[1].
    for (int x = 0; x < width; ++x) dst[4 * x + 3] = (bits[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
  }
  return true;
}

}  // namespace

bool DecodeIcon(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kDirectorySize + kEntrySize) return false;
  const std::uint32_t type = U16(bytes, 2);
  if (U16(bytes, 0) != 0 || (type != 1 && type != 2) || U16(bytes, 4) == 0) return false;
  const std::uint32_t size = U32(bytes, kDirectorySize + 8);
  const std::uint32_t offset = U32(bytes, kDirectorySize + 12);
  // Compared by subtraction, because offset + size could overflow 32 bits.
  if (offset > bytes.size() || size > bytes.size() - offset) return false;
  const std::span<const std::uint8_t> entry = bytes.subspan(offset, size);
  if (entry.size() >= sizeof(kPngSignature) &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), entry.begin()))
    return DecodePng(entry, out, true);
  return DecodeDibEntry(entry, out);
}

}  // namespace zelu
