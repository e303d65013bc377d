#include "engine/formats/metafile_writer.h"

#include <limits>

#include "engine/formats/byte_writer.h"
#include "engine/formats/dib_writer.h"

namespace zelu {

namespace {

constexpr std::uint32_t kSourceCopy = 0x00CC0020;  // SRCCOPY raster operation
constexpr std::uint32_t kDibRgbColours = 0;
// Logical units are pixels at 96 per inch.
constexpr int kPixelsPerInch = 96;

}  // namespace

bool EncodeWmf(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  if (width > 0x7FFF || height > 0x7FFF) return false;
  const std::uint64_t pixel_bytes = DibPixelBytes(width, height);
  // Sizes are counted in 16-bit words.
  constexpr std::uint32_t kHeaderWords = 9;
  constexpr std::uint32_t kWindowRecordWords = 5;
  constexpr std::uint32_t kStretchFixedWords = 14;  // size, function and 11 parameter words
  constexpr std::uint32_t kEofWords = 3;
  const std::uint64_t stretch_words = kStretchFixedWords + (kDibHeaderSize + pixel_bytes) / 2;
  const std::uint64_t total_words =
      kHeaderWords + 2 * kWindowRecordWords + stretch_words + kEofWords;
  if (total_words > std::numeric_limits<std::uint32_t>::max()) return false;

  out.clear();
  out.reserve(22 + 2 * total_words);
  ByteWriter writer(out);
  // Placeable header: the picture's bounds in logical units and their units per inch.
  const std::uint16_t placeable[10] = {
      0xCDD7,
      0x9AC6,  // key
      0,       // handle
      0,
      0,
      static_cast<std::uint16_t>(width),
      static_cast<std::uint16_t>(height),
      kPixelsPerInch,
      0,
      0,  // reserved
  };
  std::uint16_t checksum = 0;
  for (std::uint16_t word : placeable) {
    writer.U16(word);
    checksum ^= word;
  }
  writer.U16(checksum);

  writer.U16(1);  // in memory
  writer.U16(kHeaderWords);
  writer.U16(0x0300);  // version
  writer.U32(static_cast<std::uint32_t>(total_words));
  writer.U16(0);                                          // objects
  writer.U32(static_cast<std::uint32_t>(stretch_words));  // largest record
  writer.U16(0);

  // META_SETWINDOWORG and META_SETWINDOWEXT: parameters are stored y first.
  writer.U32(kWindowRecordWords);
  writer.U16(0x020B);
  writer.I16(0);
  writer.I16(0);
  writer.U32(kWindowRecordWords);
  writer.U16(0x020C);
  writer.I16(height);
  writer.I16(width);

  writer.U32(static_cast<std::uint32_t>(stretch_words));
  writer.U16(0x0F43);  // META_STRETCHDIB
  writer.U32(kSourceCopy);
  writer.U16(kDibRgbColours);
  writer.I16(height);  // source rectangle: height, width, y, x
  writer.I16(width);
  writer.I16(0);
  writer.I16(0);
  writer.I16(height);  // destination: height, width, y, x
  writer.I16(width);
  writer.I16(0);
  writer.I16(0);
  AppendDibHeader(writer, width, height, static_cast<std::uint32_t>(pixel_bytes));
  AppendDibRows(writer, bitmap);

  writer.U32(kEofWords);
  writer.U16(0x0000);  // META_EOF
  return true;
}

bool EncodeEmf(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  const std::uint64_t pixel_bytes = DibPixelBytes(width, height);
  constexpr std::uint32_t kHeaderBytes = 108;
  constexpr std::uint32_t kStretchFixedBytes = 80;
  constexpr std::uint32_t kEofBytes = 20;
  const std::uint64_t stretch_bytes = kStretchFixedBytes + kDibHeaderSize + pixel_bytes;
  const std::uint64_t total_bytes = kHeaderBytes + stretch_bytes + kEofBytes;
  if (total_bytes > std::numeric_limits<std::uint32_t>::max()) return false;

  // Reference device of 4800 x 4800 pixels on 1270 x 1270 mm: 96 pixels per inch.
  constexpr int kDevicePixels = 4800;
  constexpr int kDeviceMillimetres = 1270;
  // The frame is in hundredths of a millimetre and, like the bounds, includes its
  // right and bottom edges.
  auto hundredths_of_mm = [](int pixels) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(pixels) * 2540 + 48) / 96 - 1);
  };

  out.clear();
  out.reserve(total_bytes);
  ByteWriter writer(out);
  writer.U32(1);  // EMR_HEADER
  writer.U32(kHeaderBytes);
  writer.I32(0);  // bounds in device units
  writer.I32(0);
  writer.I32(width - 1);
  writer.I32(height - 1);
  writer.I32(0);  // frame
  writer.I32(0);
  writer.I32(hundredths_of_mm(width));
  writer.I32(hundredths_of_mm(height));
  writer.U32(0x464D4520);  // " EMF"
  writer.U32(0x00010000);  // version
  writer.U32(static_cast<std::uint32_t>(total_bytes));
  writer.U32(3);  // records
  writer.U16(1);  // handles: the reserved index 0
  writer.U16(0);
  writer.U32(0);  // description length
  writer.U32(0);  // description offset
  writer.U32(0);  // palette entries
  writer.I32(kDevicePixels);
  writer.I32(kDevicePixels);
  writer.I32(kDeviceMillimetres);
  writer.I32(kDeviceMillimetres);
  writer.U32(0);  // pixel format size
  writer.U32(0);  // pixel format offset
  writer.U32(0);  // not OpenGL
  writer.I32(kDeviceMillimetres * 1000);
  writer.I32(kDeviceMillimetres * 1000);

  writer.U32(81);  // EMR_STRETCHDIBITS
  writer.U32(static_cast<std::uint32_t>(stretch_bytes));
  writer.I32(0);  // bounds
  writer.I32(0);
  writer.I32(width - 1);
  writer.I32(height - 1);
  writer.I32(0);  // destination x, y
  writer.I32(0);
  writer.I32(0);  // source x, y, width, height
  writer.I32(0);
  writer.I32(width);
  writer.I32(height);
  writer.U32(kStretchFixedBytes);  // offset and size of the bitmap header
  writer.U32(kDibHeaderSize);
  writer.U32(kStretchFixedBytes + kDibHeaderSize);  // offset and size of the pixels
  writer.U32(static_cast<std::uint32_t>(pixel_bytes));
  writer.U32(kDibRgbColours);
  writer.U32(kSourceCopy);
  writer.I32(width);  // destination width, height
  writer.I32(height);
  AppendDibHeader(writer, width, height, static_cast<std::uint32_t>(pixel_bytes));
  AppendDibRows(writer, bitmap);

  writer.U32(14);  // EMR_EOF
  writer.U32(kEofBytes);
  writer.U32(0);   // palette entries
  writer.U32(16);  // palette offset
  writer.U32(kEofBytes);
  return true;
}

}  // namespace zelu
