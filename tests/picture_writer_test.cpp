/*
 * Checks that pictures are written in the right format with the right content and settings, and
 * that replacing a file either succeeds or leaves the old one with no stray file beside it. Most
 * tests draw a small bitmap, write it, read the file back through the project's loader or the
 * small decoders here, and compare the result with red, green, blue rows computed from the bitmap.
 * The replacement tests use real permissions, links and size limits, and restore a changed limit
 * or folder mode before they check results.
 */
#include "engine/formats/picture_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/formats/gif_palette.h"
#include "engine/formats/picture_loader.h"
#include "test_support.h"
#include "unprivileged.h"

namespace zelu {
namespace {

using test::ScratchFolder;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------------------
// Reading the written files back, independently of the writer: the project's loader for
// the formats it reads, the documented layouts for the rest.

struct Picture {
  // Stays 0 x 0 when a reader gives up, so the size checks of the tests report a failed read.
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, no padding
  const std::uint8_t* At(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

// Reads with the low byte first. at() throws on an offset past the end, so a file that is too
// short fails the test instead of reading stray memory.
std::uint32_t Le16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t Le32(const Bytes& b, std::size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// A 40-byte info header at `at`, 24-bit rows bottom-up after it (or at pixels when given).
Picture DibAt(const Bytes& b, std::size_t at, std::size_t pixels = 0) {
  Picture p;
  p.width = static_cast<int>(Le32(b, at + 4));
  p.height = static_cast<int>(Le32(b, at + 8));
  EXPECT_EQ(Le32(b, at), 40u);
  EXPECT_EQ(Le16(b, at + 14), 24u);
  if (pixels == 0) pixels = at + 40;
  // Rows are padded to a multiple of four bytes: 29 pixels take 87 bytes and are stored in 88.
  const std::size_t stride = (p.width * 3 + 3) / 4 * 4;
  for (int y = 0; y < p.height; ++y) {
    // The bottom row comes first in the file, so picture row 0 is the last one stored. Within a
    // pixel the bytes are blue, green, red, which the loop from 2 down to 0 turns round.
    const std::size_t row = pixels + (p.height - 1 - y) * stride;
    for (int x = 0; x < p.width; ++x)
      for (int c = 2; c >= 0; --c) p.rgb.push_back(b.at(row + 3 * x + c));
  }
  return p;
}

// The info header follows the 14-byte file header, and the number at offset 10 says where the
// pixels start.
Picture ReadBmp(const Bytes& b) { return DibAt(b, 14, Le32(b, 10)); }

Picture ReadWmf(const Bytes& b) {
  EXPECT_EQ(Le32(b, 0), 0x9AC6CDD7u);
  std::uint16_t checksum = 0;
  // The leading header's checksum is the exclusive or of its first ten 16-bit words, stored as the
  // eleventh word at offset 20.
  for (int i = 0; i < 10; ++i) checksum ^= static_cast<std::uint16_t>(Le16(b, 2 * i));
  EXPECT_EQ(Le16(b, 20), checksum);
  // The second header starts at 22 and gives its own length in 16-bit words at offset 24: 9 words
  // put the first record at 22 + 18 = 40.
  std::size_t at = 22 + 2 * Le16(b, 24);  // past the standard header
  int stretch_records = 0;
  Picture picture;
  while (at + 6 <= b.size()) {
    const std::size_t words = Le32(b, at);
    const std::uint32_t function = Le16(b, at + 4);
    if (function == 0) break;
    if (function == 0x0F43) {
      ++stretch_records;
      EXPECT_EQ(Le32(b, at + 6), 0x00CC0020u);  // SRCCOPY
      // The bitmap follows 6 bytes of record size and function number and 22 bytes of parameters.
      picture = DibAt(b, at + 28);
    }
    // Record sizes count 16-bit words here, whereas the EMF reader below steps by bytes.
    at += 2 * words;
  }
  EXPECT_EQ(stretch_records, 1);
  return picture;
}

Picture ReadEmf(const Bytes& b) {
  EXPECT_EQ(Le32(b, 0), 1u);
  EXPECT_EQ(Le32(b, 40), 0x464D4520u);
  EXPECT_EQ(Le32(b, 48), b.size());
  // The header is itself a record whose length is at offset 4, so the walk starts right behind it.
  std::size_t at = Le32(b, 4);
  int stretch_records = 0;
  Picture picture;
  while (at + 8 <= b.size() && Le32(b, at) != 14) {
    if (Le32(b, at) == 81) {
      ++stretch_records;
      // The record stores the positions of its info header and of its pixels apart from each
      // other, both counted from the start of the record.
      picture = DibAt(b, at + Le32(b, at + 48), at + Le32(b, at + 56));
    }
    at += Le32(b, at + 4);
  }
  EXPECT_EQ(stretch_records, 1);
  return picture;
}

Picture ReadTarga(const Bytes& b) {
  Picture p;
  EXPECT_EQ(b.at(2), 2);
  p.width = static_cast<int>(Le16(b, 12));
  p.height = static_cast<int>(Le16(b, 14));
  EXPECT_EQ(b.at(16), 24);
  // Bit 0x20 of the descriptor says that the top row comes first. Both orders are accepted, as the
  // format allows either. Rows start after the 18-byte header and have no padding.
  const bool top_down = (b.at(17) & 0x20) != 0;
  for (int y = 0; y < p.height; ++y) {
    const std::size_t row =
        18 + static_cast<std::size_t>(top_down ? y : p.height - 1 - y) * p.width * 3;
    for (int x = 0; x < p.width; ++x)
      for (int c = 2; c >= 0; --c) p.rgb.push_back(b.at(row + 3 * x + c));
  }
  return p;
}

Picture PcxAt(const Bytes& b, std::size_t at) {
  Picture p;
  EXPECT_EQ(b.at(at), 0x0A);
  EXPECT_EQ(b.at(at + 65), 3);
  p.width = static_cast<int>(Le16(b, at + 8) - Le16(b, at + 4) + 1);
  p.height = static_cast<int>(Le16(b, at + 10) - Le16(b, at + 6) + 1);
  // The length of one plane's line comes from the file, since it may exceed the width: 29 pixels
  // can be stored in 30 bytes.
  const std::size_t line = Le16(b, at + 66);
  std::vector<std::uint8_t> decoded;
  std::size_t in = at + 128;
  while (decoded.size() < line * 3 * p.height) {
    std::uint8_t v = b.at(in++);
    int count = 1;
    // Two set top bits mark a run, whose count is in the low six bits and whose value is the next
    // byte: 0xC4 0x05 gives four fives. Any other byte stands for itself.
    if ((v & 0xC0) == 0xC0) {
      count = v & 0x3F;
      v = b.at(in++);
    }
    decoded.insert(decoded.end(), count, v);
  }
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y)
    for (int plane = 0; plane < 3; ++plane)
      for (int x = 0; x < p.width; ++x)
        p.rgb[(y * p.width + x) * 3 + plane] = decoded[(y * 3 + plane) * line + x];
  return p;
}

Picture ReadDcx(const Bytes& b) {
  EXPECT_EQ(Le32(b, 0), 987654321u);
  EXPECT_EQ(Le32(b, 8), 0u);  // one page
  return PcxAt(b, Le32(b, 4));
}

// Black and white from packed bits, most significant first; `white` is the bit of white.
void UnpackBits(const Bytes& b, std::size_t at, int width, int height, int white, Picture& p) {
  p.width = width;
  p.height = height;
  // Each row starts on a new byte: 29 pixels take 4 bytes, with three unused bits at the end.
  const std::size_t row_bytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // For x = 10 this takes byte 1 of the row and shifts it right by 5, as the leftmost pixel is
      // in the top bit.
      const int bit = (b.at(at + y * row_bytes + x / 8) >> (7 - x % 8)) & 1;
      p.rgb.insert(p.rgb.end(), 3, bit == white ? 255 : 0);
    }
}

Picture ReadPnm(const Bytes& b) {
  // The header is text and the samples are binary, so only the first 64 bytes, enough for the
  // short header, go through sscanf.
  std::string text(b.begin(), b.begin() + std::min<std::size_t>(b.size(), 64));
  char magic[3] = {};
  int width = 0, height = 0, consumed = 0;
  // %n stores how many characters were read. Exactly one white-space byte follows the header,
  // hence the + 1 where the samples begin.
  std::sscanf(text.c_str(), "%2s %d %d%n", magic, &width, &height, &consumed);
  Picture p;
  if (std::string(magic) == "P4") {
    // P4 has no maximum value after the size, and its set bits are black, so white is bit 0. WBMP
    // is the other way round and passes 1.
    UnpackBits(b, consumed + 1, width, height, 0, p);
    return p;
  }
  int maxval = 0, more = 0;
  std::sscanf(text.c_str() + consumed, " %d%n", &maxval, &more);
  EXPECT_EQ(maxval, 255);
  const std::size_t at = consumed + more + 1;
  p.width = width;
  p.height = height;
  if (std::string(magic) == "P5") {
    for (int i = 0; i < width * height; ++i) p.rgb.insert(p.rgb.end(), 3, b.at(at + i));
  } else {
    EXPECT_EQ(std::string(magic), "P6");
    p.rgb.assign(b.begin() + at, b.begin() + at + width * height * 3);
  }
  return p;
}

Picture ReadWbmp(const Bytes& b) {
  EXPECT_EQ(b.at(0), 0);
  std::size_t at = 2;
  // Sizes are stored seven bits per byte, highest part first, and a set top bit says that another
  // byte follows: 29 is the single byte 0x1D, 200 is 0x81 0x48, that is 1 * 128 + 72.
  auto number = [&] {
    std::uint32_t value = 0;
    std::uint8_t byte;
    do {
      byte = b.at(at++);
      value = (value << 7) | (byte & 0x7F);
    } while (byte & 0x80);
    return static_cast<int>(value);
  };
  const int width = number();
  const int height = number();
  Picture p;
  UnpackBits(b, at, width, height, 1, p);
  return p;
}

Picture ReadGif(const std::string& path, std::vector<PaletteColour>* table = nullptr) {
  Picture p;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return p;
  // Accepts exactly one frame and a colour table for the whole file; anything else leaves the
  // picture empty. The loop below takes the frame to cover the whole screen.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr) {
    const ColorMapObject* map = gif->SColorMap;
    p.width = gif->SWidth;
    p.height = gif->SHeight;
    for (int i = 0; i < p.width * p.height; ++i) {
      const GifColorType& c = map->Colors[gif->SavedImages[0].RasterBits[i]];
      p.rgb.insert(p.rgb.end(), {c.Red, c.Green, c.Blue});
    }
    if (table != nullptr)
      for (int i = 0; i < map->ColorCount; ++i)
        table->push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  }
  DGifCloseFile(gif, &error);
  return p;
}

Picture Loaded(const std::string& path) {
  Picture p;
  Bitmap bitmap;
  // Mode 1 loads a JPEG at full size; the other modes would shrink it and spoil the comparison.
  if (!LoadPicture(bitmap, path, 1)) return p;
  p.width = bitmap.width();
  p.height = bitmap.height();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* bgr = bitmap.row(y) + 3 * x;
      p.rgb.insert(p.rgb.end(), {bgr[2], bgr[1], bgr[0]});
    }
  return p;
}

// The project's loader where it has a reader for the format; the layout otherwise.
Picture ReadBack(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  for (const char* loadable : {".png", ".jpg", ".gif", ".tif", ".jp2", ".j2k", ".ico"})
    if (ext == loadable) return Loaded(path);
  const Bytes b = FileBytes(path);
  if (ext == ".bmp") return ReadBmp(b);
  if (ext == ".wmf") return ReadWmf(b);
  if (ext == ".emf") return ReadEmf(b);
  if (ext == ".tga") return ReadTarga(b);
  if (ext == ".pcx") return PcxAt(b, 0);
  if (ext == ".dcx") return ReadDcx(b);
  if (ext == ".pbm" || ext == ".pgm" || ext == ".ppm") return ReadPnm(b);
  if (ext == ".wbmp") return ReadWbmp(b);
  // An extension without a reader fails the test, so a format added to a table of cases cannot
  // pass unread.
  ADD_FAILURE() << "no reader for " << path;
  return {};
}

// ---------------------------------------------------------------------------------------
// Test pictures and what they should read back as.

void SetPixel(Bitmap& bitmap, int x, int y, int red, int green, int blue) {
  // Uses the bitmap's own pixel size, so it works for 24 and 32 bits; the fourth byte of a 32-bit
  // pixel is left as it was.
  std::uint8_t* p = bitmap.row(y) + bitmap.bytes_per_pixel() * x;
  p[0] = static_cast<std::uint8_t>(blue);
  p[1] = static_cast<std::uint8_t>(green);
  p[2] = static_cast<std::uint8_t>(red);
}

// At most 199 different colours, spread over the whole range, so that a GIF with an
// optimised palette keeps them all.
Bitmap Colourful(int width, int height, int bits_per_pixel = 24) {
  Bitmap bitmap(width, height, bits_per_pixel);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The remainder limits i to 0 to 198, and the colour depends on i alone. That gives at most
      // 199 colours, which leaves 57 entries of a 256-colour GIF table free.
      const int i = (x * 3 + y * 7) % 199;
      SetPixel(bitmap, x, y, (i * 37) & 255, (i * 101 + 40) & 255, (i * i) & 255);
    }
  return bitmap;
}

Bitmap Smooth(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      SetPixel(bitmap, x, y, x * 255 / (width - 1), y * 255 / (height - 1), 90 + x);
  return bitmap;
}

// How a format changes the colours: not at all, to grey levels, or to pure black and white.
enum class Expect { kExact, kGrey, kBilevel };

Picture Expected(const Bitmap& bitmap, Expect expect) {
  Picture p;
  p.width = bitmap.width();
  p.height = bitmap.height();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* bgr = bitmap.row(y) + bitmap.bytes_per_pixel() * x;
      // The weights add up to 256, so the shift by 8 divides by their sum, and 128 rounds. White
      // stays 255; pure red gives (77 * 255 + 128) >> 8 = 77, which is below 128 and so black in
      // the two-level formats.
      const int grey = (77 * bgr[2] + 150 * bgr[1] + 29 * bgr[0] + 128) >> 8;
      if (expect == Expect::kExact) p.rgb.insert(p.rgb.end(), {bgr[2], bgr[1], bgr[0]});
      if (expect == Expect::kGrey) p.rgb.insert(p.rgb.end(), 3, static_cast<std::uint8_t>(grey));
      if (expect == Expect::kBilevel) p.rgb.insert(p.rgb.end(), 3, grey >= 128 ? 255 : 0);
    }
  return p;
}

// Peak signal-to-noise ratio in decibels; higher means closer. Both pictures must have the same
// size, as a's length drives the loop, so callers assert the sizes first. Equal pictures would
// divide by zero and get 99 instead.
double Psnr(const Picture& a, const Picture& b) {
  double squares = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    const double d = static_cast<double>(a.rgb[i]) - b.rgb[i];
    squares += d * d;
  }
  const double mse = squares / static_cast<double>(a.rgb.size());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order; sorting makes the result comparable with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------------------

TEST(PictureWriter, LosslessFormatsReadBackExactly) {
  // The parameter means something different for each format: compression level for PNG, palette
  // choice for GIF, compression scheme for TIFF, quality for JPEG 2000. TIFF schemes 1 to 4 store
  // one bit per pixel, so those rows expect black and white, and the unknown scheme 9 still has to
  // write a lossless file.
  const struct {
    const char* name;
    int parameter;
    Expect expect;
  } cases[] = {
      {"a.bmp", 0, Expect::kExact},         {"a.png", 6, Expect::kExact},
      {"b.png", 0, Expect::kExact},         {"a.tga", 0, Expect::kExact},
      {"a.pcx", 0, Expect::kExact},         {"a.dcx", 0, Expect::kExact},
      {"a.ppm", 0, Expect::kExact},         {"a.pgm", 0, Expect::kGrey},
      {"a.pbm", 0, Expect::kBilevel},       {"a.wbmp", 0, Expect::kBilevel},
      {"none.tif", 0, Expect::kExact},      {"lzw.tif", 5, Expect::kExact},
      {"pack.tif", 6, Expect::kExact},      {"other.tif", 9, Expect::kExact},
      {"rle.tif", 1, Expect::kBilevel},     {"g3.tif", 2, Expect::kBilevel},
      {"g32d.tif", 3, Expect::kBilevel},    {"g4.tif", 4, Expect::kBilevel},
      {"a.wmf", 0, Expect::kExact},         {"a.emf", 0, Expect::kExact},
      {"optimised.gif", 2, Expect::kExact}, {"with20.gif", 3, Expect::kExact},
      {"a.jp2", 100, Expect::kExact},       {"a.j2k", 100, Expect::kExact},
  };
  ScratchFolder folder;
  const Bitmap bitmap = Colourful(29, 11);  // odd width: padded rows everywhere
  for (const auto& c : cases) {
    const std::string path = folder.File(c.name);
    ASSERT_TRUE(WritePicture(bitmap, path, c.parameter, "", {})) << c.name;
    const Picture read = ReadBack(path);
    const Picture expected = Expected(bitmap, c.expect);
    EXPECT_EQ(read.width, 29) << c.name;
    EXPECT_EQ(read.height, 11) << c.name;
    // Compared inside EXPECT_TRUE, a mismatch reports the file's name without printing all 957
    // samples.
    EXPECT_TRUE(read.rgb == expected.rgb) << c.name;
  }
}

TEST(PictureWriter, LossyFormatsStayClose) {
  // 38 dB allows a root mean square error of about 3.2 levels out of 255, and 32 dB about 6.4. The
  // JPEG row with parameter 0 has to reach 32 dB as well, so 0 must not give the poorest quality.
  const struct {
    const char* name;
    int parameter;
    double min_psnr;
  } cases[] = {{"a.jpg", 95, 38}, {"b.jpg", 0, 32}, {"a.jp2", 85, 38}, {"a.j2k", 50, 32}};
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(64, 48);
  for (const auto& c : cases) {
    const std::string path = folder.File(c.name);
    ASSERT_TRUE(WritePicture(bitmap, path, c.parameter, "", {})) << c.name;
    const Picture read = ReadBack(path);
    // The sizes are asserted, not just expected, because Psnr indexes both pictures by the length
    // of the first.
    ASSERT_EQ(read.width, 64) << c.name;
    ASSERT_EQ(read.height, 48) << c.name;
    EXPECT_GE(Psnr(read, Expected(bitmap, Expect::kExact)), c.min_psnr) << c.name;
  }
}

TEST(PictureWriter, FixedGifPalettesHoldEveryPixel) {
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(40, 30);
  // The position in this array is the parameter passed to the writer, so the order matters: 0 is
  // the 20-colour palette and 1 the 216-colour one.
  const std::vector<PaletteColour> palettes[] = {SystemPalette20(), WebPalette216()};
  for (int choice = 0; choice < 2; ++choice) {
    const std::string path = folder.File("fixed" + std::to_string(choice) + ".gif");
    ASSERT_TRUE(WritePicture(bitmap, path, choice, "", {}));
    std::vector<PaletteColour> table;
    const Picture read = ReadGif(path, &table);
    ASSERT_EQ(read.width, 40);
    ASSERT_EQ(read.height, 30);
    const std::vector<PaletteColour>& palette = palettes[choice];
    // GIF tables have a power of two as their size, so 20 colours need 32 entries and 216 need
    // 256. The palette must fill the start of the table; entries behind it are not checked here.
    ASSERT_GE(table.size(), palette.size());
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), table.begin())) << choice;
    for (std::size_t i = 0; i < read.rgb.size(); i += 3) {
      const PaletteColour colour{read.rgb[i], read.rgb[i + 1], read.rgb[i + 2]};
      // Looks up the colour itself and not its index, so a pixel that points into the unused end
      // of the table fails unless its colour is in the palette too.
      ASSERT_NE(std::find(palette.begin(), palette.end(), colour), palette.end()) << choice;
    }
  }
}

TEST(PictureWriter, IconSideFollowsTheShorterSide) {
  // The expected side is the largest of 16, 24, 32, 48 and 64 that fits the shorter side: 30 x 25
  // gives 24, and 50 x 49 gives 48. A 10 x 10 picture is below the smallest and still gets 16, and
  // 200 x 100 stops at 64.
  const struct {
    int width, height, side;
  } cases[] = {{30, 25, 24},   {30, 20, 16}, {10, 10, 16},
               {200, 100, 64}, {50, 49, 48}, {33, 40, 32}};
  ScratchFolder folder;
  for (const auto& c : cases) {
    Bitmap bitmap(c.width, c.height);
    // A single colour stays the same under any scaling, so the pixels can be compared exactly
    // although the size changes.
    bitmap.Fill(30, 140, 250);
    const std::string path = folder.File("icon.ico");
    ASSERT_TRUE(WritePicture(bitmap, path, 0, "", {}));
    const Bytes bytes = FileBytes(path);
    // The first directory entry follows a 6-byte header and begins with the width and the height,
    // one byte each.
    EXPECT_EQ(bytes.at(6), c.side) << c.width << "x" << c.height;
    EXPECT_EQ(bytes.at(7), c.side) << c.width << "x" << c.height;
    const Picture read = Loaded(path);
    EXPECT_EQ(read.width, c.side);
    EXPECT_EQ(read.height, c.side);
    Bitmap uniform(c.side, c.side);
    uniform.Fill(30, 140, 250);
    EXPECT_TRUE(read.rgb == Expected(uniform, Expect::kExact).rgb);
  }
}

TEST(PictureWriter, IconOfTheExactSideKeepsItsPixels) {
  ScratchFolder folder;
  // The picture already has one of the icon sizes, so nothing is resampled and even this varied
  // pattern must come back unchanged.
  const Bitmap bitmap = Colourful(24, 24);
  ASSERT_TRUE(WritePicture(bitmap, folder.File("a.ico"), 0, "", {}));
  const Picture read = Loaded(folder.File("a.ico"));
  EXPECT_TRUE(read.rgb == Expected(bitmap, Expect::kExact).rgb);
}

TEST(PictureWriter, PngCompressionLevelShowsInTheZlibHeader) {
  // zlib records its level class in the two top bits of the stream's second byte:
  // 0 for levels 0 and 1, 1 for 2 to 5, 2 for 6, 3 for 7 to 9.
  const struct {
    // The last two rows lie outside zlib's range of 0 to 9: 12 must land in the class of 9, and -3
    // in that of 0.
    int level, level_class;
  } cases[] = {{0, 0}, {1, 0}, {4, 1}, {6, 2}, {7, 3}, {9, 3}, {12, 3}, {-3, 0}};
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(64, 64);
  for (const auto& c : cases) {
    const std::string path = folder.File("level.png");
    ASSERT_TRUE(WritePicture(bitmap, path, c.level, "", {}));
    const Bytes bytes = FileBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The chunk's data start right behind its four-letter name with the two bytes of the zlib
    // header: the low half of the first is the method, the top two bits of the second are the
    // class.
    EXPECT_EQ(bytes.at(idat + 4) & 0x0F, 8) << c.level;  // deflate
    EXPECT_EQ(bytes.at(idat + 5) >> 6, c.level_class) << c.level;
  }
}

TEST(PictureWriter, TiffCompressionShowsInTheDirectory) {
  const struct {
    int parameter;
    int compression;
    int bits;
    int group3_options;  // -1: tag absent
  } cases[] = {
      {0, COMPRESSION_NONE, 8, -1},      {1, COMPRESSION_CCITTRLE, 1, -1},
      {2, COMPRESSION_CCITTFAX3, 1, 0},  {3, COMPRESSION_CCITTFAX3, 1, GROUP3OPT_2DENCODING},
      {4, COMPRESSION_CCITTFAX4, 1, -1}, {5, COMPRESSION_LZW, 8, -1},
      {6, COMPRESSION_PACKBITS, 8, -1},  {-1, COMPRESSION_NONE, 8, -1},
  };
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(40, 20);
  for (const auto& c : cases) {
    const std::string path = folder.File("c.tif");
    ASSERT_TRUE(WritePicture(bitmap, path, c.parameter, "", {}));
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    // TIFFGetField takes variable arguments and writes through bare pointers, so these types must
    // match the tags: 16 bits for compression and bits per sample, 32 for the options.
    std::uint16_t compression = 0, bits = 0;
    std::uint32_t options = 0;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    // The call returns 1 only when the tag has a value. That separates an options value of 0,
    // expected for parameter 2, from a missing tag, shown as -1.
    const bool has_options = TIFFGetField(tiff, TIFFTAG_GROUP3OPTIONS, &options) == 1;
    EXPECT_EQ(compression, c.compression) << c.parameter;
    EXPECT_EQ(bits, c.bits) << c.parameter;
    EXPECT_EQ(has_options ? static_cast<int>(options) : -1, c.group3_options) << c.parameter;
    TIFFClose(tiff);
  }
}

TEST(PictureWriter, ResolutionsAreStoredWhereTheFormatHasThem) {
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(8, 8);
  WriterSettings settings;
  // The two values differ, so a writer that swaps them or stores one twice is noticed.
  settings.x_resolution = 300;
  settings.y_resolution = 150;
  ASSERT_TRUE(WritePicture(bitmap, folder.File("a.bmp"), 0, "", settings));
  const Bytes bmp = FileBytes(folder.File("a.bmp"));
  // BMP stores pixels per metre: 300 / 0.0254 is 11811.02, and 150 / 0.0254 is 5905.5, rounded up
  // to 5906 below.
  EXPECT_EQ(Le32(bmp, 38), 11811u);  // 300 / 0.0254, rounded
  EXPECT_EQ(Le32(bmp, 42), 5906u);

  ASSERT_TRUE(WritePicture(bitmap, folder.File("a.jpg"), 80, "", settings));
  const Bytes jpeg = FileBytes(folder.File("a.jpg"));
  // The JFIF name comes after the start marker, the segment marker and the segment length, two
  // bytes each. The length of 5 keeps the closing zero byte in the string; the numbers that follow
  // have their high byte first.
  ASSERT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
  EXPECT_EQ(jpeg.at(13), 1);  // dots per inch
  EXPECT_EQ((jpeg.at(14) << 8) | jpeg.at(15), 300);
  EXPECT_EQ((jpeg.at(16) << 8) | jpeg.at(17), 150);

  ASSERT_TRUE(WritePicture(bitmap, folder.File("a.tif"), 5, "", settings));
  TIFF* tiff = TIFFOpen(folder.File("a.tif").c_str(), "r");
  ASSERT_NE(tiff, nullptr);
  float x = 0, y = 0;
  TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x);
  TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
  EXPECT_EQ(x, 300.0f);
  EXPECT_EQ(y, 150.0f);
  TIFFClose(tiff);
}

TEST(PictureWriter, ThirtyTwoBitBitmapsAreWrittenAsTheirColours) {
  ScratchFolder folder;
  // The fourth byte of each pixel must not reach the file: the BMP reader above expects 24 bits
  // per pixel.
  const Bitmap bitmap = Colourful(9, 5, 32);
  ASSERT_TRUE(WritePicture(bitmap, folder.File("a.bmp"), 0, "", {}));
  EXPECT_TRUE(ReadBack(folder.File("a.bmp")).rgb == Expected(bitmap, Expect::kExact).rgb);
}

TEST(PictureWriter, OtherTypesAndEmptyBitmapsWriteNothing) {
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(8, 8);
  for (const char* name : {"a.psd", "a.cur", "a.nef", "a.cr2", "a.sgi", "a.pcd", "a.cut", "a.rla",
                           "a.psp", "a.cel", "a.swf", "a.txt", "noextension"})
    EXPECT_FALSE(WritePicture(bitmap, folder.File(name), 85, "", {})) << name;
  EXPECT_FALSE(WritePicture(Bitmap(), folder.File("empty.png"), 6, "", {}));
  // Refused writes must not even create an empty or temporary file.
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

// ---------------------------------------------------------------------------------------
// Replacing files.

TEST(PictureWriter, ReadOnlyOutputIsReplacedAndStaysReadOnly) {
  ScratchFolder folder;
  const std::string path = folder.File("old.bmp");
  // Two read-only modes and one writable mode, in octal. Each must be the same after the file has
  // been replaced.
  for (int mode : {0444, 0400, 0640}) {
    // Opens the file of the previous round for writing, which works for an ordinary user because
    // each round ends by setting the mode to 0644.
    test::WriteBytes(path, "old contents");
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    std::vector<std::string> messages;
    WriterSettings settings;
    settings.show_message = [&messages](const std::string& text) { messages.push_back(text); };
    const Bitmap bitmap = Colourful(7, 3);
    ASSERT_TRUE(WritePicture(bitmap, path, 0, "", settings)) << std::oct << mode;
    EXPECT_TRUE(ReadBack(path).rgb == Expected(bitmap, Expect::kExact).rgb);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(static_cast<int>(info.st_mode & 07777), mode) << std::oct << mode;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"old.bmp"});
    ::chmod(path.c_str(), 0644);
  }
}

TEST(PictureWriter, WithoutReplaceAFileInTheWayIsKept) {
  ScratchFolder folder;
  WriterSettings settings;
  settings.replace = false;
  const std::string taken = folder.File("taken.bmp");
  test::WriteBytes(taken, "another program's file");
  const WriteResult refused = WritePicture(Smooth(8, 8), taken, 0, "", settings);
  EXPECT_FALSE(refused);
  // name_taken tells a name already in use from any other failure, and it stays false when the
  // write succeeds.
  EXPECT_TRUE(refused.name_taken);
  EXPECT_EQ(test::ReadBytes(taken), "another program's file");
  const std::string free_name = folder.File("free.bmp");
  const WriteResult written = WritePicture(Smooth(8, 8), free_name, 0, "", settings);
  EXPECT_TRUE(written);
  EXPECT_FALSE(written.name_taken);
  EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"free.bmp", "taken.bmp"}));
}

TEST(PictureWriter, OutputWhosePermissionsCannotChangeIsLeftAndReported) {
  // A process's own /proc entries are read-only files whose mode nobody may change, root
  // included; a link to one stands for a read-only file owned by someone else.
  ScratchFolder folder;
  const std::string path = folder.File("locked.png");
  std::filesystem::create_symlink("/proc/self/stat", path);
  std::vector<std::string> messages;
  WriterSettings settings;
  settings.show_message = [&messages](const std::string& text) { messages.push_back(text); };
  EXPECT_FALSE(WritePicture(Smooth(8, 8), path, 6, "", settings));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "要保存的文件无法被覆盖，请检查目的文件的系统属性！\r\n\r\n出错文件：" + path);
  // A new file renamed onto this path would replace the link itself, so the link must still be one
  // after the refusal.
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"locked.png"});
}

TEST(PictureWriter, MissingFolderFails) {
  ScratchFolder folder;
  // The writer does not create the folder; the scratch folder must stay empty.
  EXPECT_FALSE(WritePicture(Smooth(8, 8), folder.File("missing/a.png"), 6, "", {}));
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(PictureWriter, ReadOnlyFolderKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("a.png");
  test::WriteBytes(path, "old contents");
  // Without write permission on the folder, no file in it can be created, renamed or removed,
  // whatever the mode of the old file.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
  // Root writes into read-only folders; the folder's mode holds for an unprivileged user.
  const std::optional<std::string> written = test::RunUnprivileged(
      [&] { return WritePicture(Smooth(8, 8), path, 6, "", {}) ? "written" : "refused"; });
  ::chmod(folder.path().c_str(), 0755);
  // This can leave the test early, so the folder's mode is set back before it; a read-only folder
  // could not be emptied by an ordinary user.
  if (!written) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_EQ(*written, "refused");
  EXPECT_EQ(test::ReadBytes(path), "old contents");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"a.png"});
}

TEST(PictureWriter, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  // A file size limit makes writes fail the way a full disk does, for root as well.
  ScratchFolder folder;
  const std::string path = folder.File("a.bmp");
  test::WriteBytes(path, "old contents");
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. While it is ignored, the
  // write returns an error instead, which the writer can handle.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays, so the old value can be restored without
  // special rights.
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The picture needs 100 * 100 * 3 = 30000 bytes of pixels, far above the limit of 4096, so the
  // write fails partway. The result is checked after limit and handler are restored, so that a
  // failing check can print its report unhindered.
  const WriteResult written = WritePicture(Smooth(100, 100), path, 0, "", {});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(test::ReadBytes(path), "old contents");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"a.bmp"});
}

}  // namespace
}  // namespace zelu
