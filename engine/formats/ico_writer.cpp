#include "engine/formats/ico_writer.h"

#include <algorithm>
#include <array>

#include "engine/formats/byte_writer.h"
#include "engine/formats/dib_writer.h"
#include "engine/imaging/resize_bilinear.h"

namespace zelu {

int IconSideFor(int width, int height) {
  static constexpr std::array kSides = {64, 48, 32, 24};
  const int shorter = std::min(width, height);
  for (int side : kSides)
    if (side <= shorter) return side;
  return 16;
}

bool EncodeIco(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
  const int side = IconSideFor(bitmap.width(), bitmap.height());
  Bitmap resized;
  const bool keep = bitmap.width() == side && bitmap.height() == side;
  if (!keep) ResizeBilinear(resized, bitmap, side, side);
  const Bitmap& image = keep ? bitmap : resized;

  constexpr std::uint32_t kImageOffset = 6 + 16;  // directory and its one entry
  const std::uint32_t colour_bytes = static_cast<std::uint32_t>(DibPixelBytes(side, side));
  // The transparency mask, one bit per pixel, rows padded to 4 bytes; all zero: opaque.
  const std::uint32_t mask_bytes = static_cast<std::uint32_t>((side + 31) / 32 * 4 * side);
  const std::uint32_t image_bytes = kDibHeaderSize + colour_bytes + mask_bytes;

  out.clear();
  out.reserve(kImageOffset + image_bytes);
  ByteWriter writer(out);
  writer.U16(0);  // reserved
  writer.U16(1);  // icon
  writer.U16(1);  // one image
  writer.U8(static_cast<std::uint32_t>(side));
  writer.U8(static_cast<std::uint32_t>(side));
  writer.U8(0);  // no colour table
  writer.U8(0);
  writer.U16(1);  // planes
  writer.U16(24);
  writer.U32(image_bytes);
  writer.U32(kImageOffset);
  // The stored height covers the colour rows and the mask rows.
  AppendDibHeader(writer, side, 2 * side, colour_bytes + mask_bytes);
  AppendDibRows(writer, image);
  writer.Zeros(mask_bytes);
  return true;
}

}  // namespace zelu
