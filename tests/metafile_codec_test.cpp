/*
 * Feeds EMF and WMF files built from fixtures to DecodeMetafile, then compares the pixels or
 * expects a refusal. Both formats follow one pattern: helpers build drawing records, a writer
 * wraps them in a file, and a table of named cases runs through one loop. The drawing tables pin
 * down how bounds, window and mapping set the canvas and where a bitmap lands on it. The refusal
 * tables mix damaged files with well-formed records that the decoder does not draw, and a separate
 * test limits the total work that records may ask for.
 */
#include "engine/formats/metafile_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"
#include "scoped_pixel_limit.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::EmrRecord;
using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Picture;
using fixtures::Rgba;
using fixtures::WmfRecord;

constexpr std::uint32_t kEmrSetMapMode = 17, kEmrSetWindowExtEx = 9, kEmrSetViewportExtEx = 11;
constexpr std::uint32_t kEmrSaveDc = 33, kEmrRestoreDc = 34, kEmrLineTo = 54;
constexpr std::uint16_t kMetaSetWindowOrg = 0x020B, kMetaSetWindowExt = 0x020C;
constexpr std::uint16_t kMetaLineTo = 0x0213;

// Three by two: red, green, blue above white, black, yellow. As no colour repeats, a flip, shift
// or swapped channel changes the result.
const Picture kSix = fixtures::SixColours();
const Picture kRedBlue{2, 1, {kRed, kBlue}};

// A picture of width x height in `fill`, with `inner` placed at (left, top).
Picture Framed(int width, int height, Rgba fill, const Picture& inner, int left, int top) {
  Picture p{width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, fill)};
  // There is no clipping: `inner` must fit inside the frame at (left, top), or the index runs into
  // the next row or past the vector.
  for (int y = 0; y < inner.height; ++y)
    for (int x = 0; x < inner.width; ++x) p.pixels[(top + y) * width + left + x] = inner.at(x, y);
  return p;
}

// Each pixel of `p` repeated `factor` times across and down.
Picture Enlarged(const Picture& p, int factor) {
  Picture big{p.width * factor, p.height * factor, {}};
  // Pixels are appended in row order, and integer division finds the source: with factor 2,
  // columns 0 and 1 read source column 0, and 2 and 3 read column 1.
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.pixels.push_back(p.at(x / factor, y / factor));
  return big;
}

// The source is always the whole picture; x, y, width and height give the destination in logical
// units, which the mapping records can scale.
Bytes EmrStretchWhole(const Picture& p, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) {
  return fixtures::EmrStretchDiBits(p, {0, 0, p.width, p.height}, {x, y, width, height});
}

TEST(EmfCodec, DrawsBitmapRecordsAtTheirPlaceInTheBounds) {
  struct Case {
    const char* name;
    Bytes file;
    Picture expected;
  };
  // EMF bounds include their right and bottom edges, so {0, 0, 2, 1} is a 3 x 2 canvas. In the
  // partly outside case the blit starts at x = -1, so the first column is lost and a 2 x 2 canvas
  // shows green, blue, black, yellow. Map mode 8 is anisotropic: window 3 x 2 onto viewport 6 x 4
  // makes one unit two pixels. The last case sets the viewport back to 3 x 2 after the save, so
  // only a working restore still yields the doubled picture.
  const Case cases[] = {
      {"stretch-DIB over the whole picture",
       fixtures::WriteEmf({0, 0, 2, 1}, {EmrStretchWhole(kSix, 0, 0, 3, 2)}), kSix},
      {"bounds away from the origin",
       fixtures::WriteEmf({10, 20, 12, 21}, {EmrStretchWhole(kSix, 10, 20, 3, 2)}), kSix},
      {"bit-blit inside white paper",
       fixtures::WriteEmf({0, 0, 4, 3}, {fixtures::EmrBitBlt(kSix, 1, 1)}),
       Framed(5, 4, kWhite, kSix, 1, 1)},
      {"bit-blit partly outside",
       fixtures::WriteEmf({0, 0, 1, 1}, {fixtures::EmrBitBlt(kSix, -1, 0)}),
       {2, 2, {kGreen, kBlue, kBlack, kYellow}}},
      {"stretched to twice the size",
       fixtures::WriteEmf({0, 0, 3, 1}, {EmrStretchWhole(kRedBlue, 0, 0, 4, 2)}),
       Enlarged(kRedBlue, 2)},
      // StretchDIBits counts the source's y from the bottom of a bottom-up DIB: row 0 of
      // the source is the picture's bottom row (white, black, yellow).
      {"source rectangle counted from the bottom",
       fixtures::WriteEmf({0, 0, 1, 0},
                          {fixtures::EmrStretchDiBits(kSix, {1, 0, 2, 1}, {0, 0, 2, 1})}),
       {2, 1, {kBlack, kYellow}}},
      {"anisotropic mapping doubles",
       fixtures::WriteEmf(
           {0, 0, 5, 3},
           {EmrRecord(kEmrSetMapMode, {8}), EmrRecord(kEmrSetWindowExtEx, {3, 2}),
            EmrRecord(kEmrSetViewportExtEx, {6, 4}), EmrStretchWhole(kSix, 0, 0, 3, 2)}),
       Enlarged(kSix, 2)},
      {"restored mapping",
       fixtures::WriteEmf({0, 0, 5, 3},
                          {EmrRecord(kEmrSetMapMode, {8}), EmrRecord(kEmrSetWindowExtEx, {3, 2}),
                           EmrRecord(kEmrSetViewportExtEx, {6, 4}), EmrRecord(kEmrSaveDc, {}),
                           EmrRecord(kEmrSetViewportExtEx, {3, 2}), EmrRecord(kEmrRestoreDc, {-1}),
                           EmrStretchWhole(kSix, 0, 0, 3, 2)}),
       Enlarged(kSix, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeOk(DecodeMetafile, c.file), c.expected);
  }
}

TEST(EmfCodec, RefusesWhatItCannotDrawAndBrokenFiles) {
  const Bytes stretch = EmrStretchWhole(kSix, 0, 0, 3, 2);
  const Bytes good = fixtures::WriteEmf({0, 0, 2, 1}, {stretch});
  // Overwrites the 32-bit field at byte `at` of a copy of the stretch record; the other fields
  // stay valid, so the refusal comes down to that one value.
  auto record_with = [&stretch](std::size_t at, std::int32_t value) {
    ByteWriter w;
    w.Append(stretch).PatchLe32(at, static_cast<std::uint32_t>(value));
    return fixtures::WriteEmf({0, 0, 2, 1}, {w.bytes()});
  };
  Bytes pattern_blit = fixtures::EmrBitBlt(kSix, 0, 0);
  pattern_blit[88] = 0;  // no DIB header: a brush fill
  struct Case {
    const char* name;
    Bytes file;
  };
  // The line case also holds a drawable bitmap: one unsupported record refuses the whole file
  // rather than giving a partial picture. An EMF end-of-file record takes 20 bytes, so cutting 20
  // removes just that and cutting 40 reaches into the stretch record. The first record starts at
  // 88 with its size at 92; 0x10 in the size's third byte claims at least 1 MB. Since the edges
  // are inclusive, bounds ending at -1 are zero pixels wide, and 40000 means 40001.
  const Case cases[] = {
      {"zero bytes", {}},
      {"a line", fixtures::WriteEmf({0, 0, 2, 1}, {stretch, EmrRecord(kEmrLineTo, {1, 1})})},
      {"nothing drawn", fixtures::WriteEmf({0, 0, 2, 1}, {})},
      {"no end-of-file record", Truncated(good, 20)},
      {"record cut short", Truncated(good, 40)},
      {"wrong signature", WithByte(good, 40, 'X')},
      {"record size past the end", WithByte(good, 88 + 6, 0x10)},
      {"DIB offset past the record", record_with(48, 5000)},
      {"bits length past the record", record_with(60, 5000)},
      {"AND raster operation", record_with(68, 0x008800C6)},
      {"palette-index colours", record_with(64, 1)},
      {"mirrored destination", record_with(72, -3)},
      {"source outside the DIB", record_with(40, 4)},
      {"brush blit", fixtures::WriteEmf({0, 0, 2, 1}, {pattern_blit})},
      {"metric map mode",
       fixtures::WriteEmf({0, 0, 2, 1}, {EmrRecord(kEmrSetMapMode, {2}), stretch})},
      {"restore without save",
       fixtures::WriteEmf({0, 0, 2, 1}, {EmrRecord(kEmrRestoreDc, {-1}), stretch})},
      {"empty bounds", fixtures::WriteEmf({0, 0, -1, -1}, {stretch})},
      {"over the pixel limit", fixtures::WriteEmf({0, 0, 40000, 0}, {stretch})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeMetafile, c.file));
  }
}

TEST(EmfCodec, StopsWhenRecordsWouldWorkFarBeyondThePictureSize) {
  // Allowance: 16 x the picture's pixels plus one DIB at the limit: 16 + 10000 here.
  const ScopedPixelLimit limit(PixelLimit{1000, 10000});
  // Each use of this bitmap costs 80 x 80 = 6400 pixels. One record stays within the allowance of
  // 10016, while two need 12800 and are refused, though the canvas is a single pixel.
  const Picture big{80, 80, std::vector<Rgba>(6400, kGreen)};
  const Bytes record = EmrStretchWhole(big, 0, 0, 1, 1);
  EXPECT_EQ(DecodeOk(DecodeMetafile, fixtures::WriteEmf({0, 0, 0, 0}, {record})),
            (Picture{1, 1, {kGreen}}));
  EXPECT_TRUE(Refuses(DecodeMetafile, fixtures::WriteEmf({0, 0, 0, 0}, {record, record})));
}

// WMF parameters are 16-bit words; a value outside -32768 to 32767 would be changed silently by
// the cast.
std::int16_t Word(int v) { return static_cast<std::int16_t>(v); }

// META_DIBSTRETCHBLT of source (x, y, w, h) into dest (x, y, w, h), SRCCOPY.
Bytes MetaDibStretchBlt(const Picture& p, std::array<int, 4> source, std::array<int, 4> dest) {
  // WMF stores parameters in the reverse of the GDI call's order: height before width, y before x.
  // The raster operation 0x00CC0020 comes first, low word leading.
  return WmfRecord(0x0B41,
                   {0x0020, 0x00CC, Word(source[3]), Word(source[2]), Word(source[1]),
                    Word(source[0]), Word(dest[3]), Word(dest[2]), Word(dest[1]), Word(dest[0])},
                   fixtures::PackedDib24(p));
}

// META_DIBBITBLT of the whole picture to (x, y), SRCCOPY.
Bytes MetaDibBitBlt(const Picture& p, int x, int y) {
  // The two zeros are the source's y and x.
  return WmfRecord(0x0940, {0x0020, 0x00CC, 0, 0, Word(p.height), Word(p.width), Word(y), Word(x)},
                   fixtures::PackedDib24(p));
}

Bytes MetaStretchDibWithSource(const Picture& p, std::array<int, 4> source,
                               std::array<int, 4> dest) {
  // Unlike the DIB blits above, this record has a colour-usage word after the raster operation; 0
  // means the colour table holds RGB values.
  return WmfRecord(0x0F43,
                   {0x0020, 0x00CC, 0, Word(source[3]), Word(source[2]), Word(source[1]),
                    Word(source[0]), Word(dest[3]), Word(dest[2]), Word(dest[1]), Word(dest[0])},
                   fixtures::PackedDib24(p));
}

TEST(WmfCodec, DrawsBitmapRecordsMappedFromTheWindow) {
  Picture halves{96, 64, {}};
  // Two source pixels stretched over 96 columns get 48 each, hence the split at x = 48.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) halves.pixels.push_back(x < 48 ? kRed : kBlue);
  struct Case {
    const char* name;
    Bytes file;
    Picture expected;
  };
  // A placeable box excludes its right and bottom edges, so {0, 0, 3, 2} is 3 x 2 units, unlike
  // EMF bounds. Window records take y first: extent {2, 3} is 3 wide and 2 high, and origin {50,
  // 100} is x = 100, y = 50. A blit to (101, 50) therefore lands at canvas pixel (1, 0), leaving
  // the first column white.
  const Case cases[] = {
      {"placeable, stretch-DIB",
       fixtures::WriteWmf({fixtures::WmfStretchDib(kSix, {0, 0, 3, 2})}, true, {0, 0, 3, 2}), kSix},
      // 1440 units per inch: 1440 x 960 units are 96 x 64 pixels at 96 dpi.
      {"placeable in twips",
       fixtures::WriteWmf({fixtures::WmfStretchDib(kRedBlue, {0, 0, 1440, 960})}, true,
                          {0, 0, 1440, 960}, 1440),
       halves},
      {"plain, window extent gives the size",
       fixtures::WriteWmf(
           {WmfRecord(kMetaSetWindowOrg, {0, 0}), WmfRecord(kMetaSetWindowExt, {2, 3}),
            MetaDibStretchBlt(kSix, {0, 0, 3, 2}, {0, 0, 3, 2})},
           false),
       kSix},
      {"plain, window away from the origin",
       fixtures::WriteWmf({WmfRecord(kMetaSetWindowOrg, {50, 100}),
                           WmfRecord(kMetaSetWindowExt, {2, 4}), MetaDibBitBlt(kSix, 101, 50)},
                          false),
       Framed(4, 2, kWhite, kSix, 1, 0)},
      // A DC blit counts the source's y from the top; a stretch-DIB from the bottom of a
      // bottom-up DIB.
      {"blit source row 0 is the top row",
       fixtures::WriteWmf({MetaDibStretchBlt(kSix, {0, 0, 3, 1}, {0, 0, 3, 1})}, true,
                          {0, 0, 3, 1}),
       {3, 1, {kRed, kGreen, kBlue}}},
      {"stretch-DIB source row 0 is the bottom row",
       fixtures::WriteWmf({MetaStretchDibWithSource(kSix, {0, 0, 3, 1}, {0, 0, 3, 1})}, true,
                          {0, 0, 3, 1}),
       {3, 1, {kWhite, kBlack, kYellow}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeOk(DecodeMetafile, c.file), c.expected);
  }
}

TEST(WmfCodec, RefusesWhatItCannotDrawAndBrokenFiles) {
  const Bytes stretch = fixtures::WmfStretchDib(kSix, {0, 0, 3, 2});
  const Bytes good = fixtures::WriteWmf({stretch}, true, {0, 0, 3, 2});
  Bytes palette_colours = stretch;
  // Six bytes of record header and four of raster operation put the colour-usage word at byte 10.
  palette_colours[10] = 1;  // DIB_PAL_COLORS
  // With no bitmap attached, the record carries one extra reserved word before the height, 2, and
  // the width, 3.
  const Bytes brush_blit = WmfRecord(0x0940, {0x0020, 0x00CC, 0, 0, 0, 2, 3, 0, 0});
  struct Case {
    const char* name;
    Bytes file;
  };
  // The WMF end-of-file record is 6 bytes, so cutting 20 also takes 14 from the stretch record.
  // Byte 22 is the header type, right after the 22-byte placeable header; only 1 and 2 are
  // defined. A plain file has no box, so without a window extent nothing gives its size. At one
  // unit per inch, 30000 units become 30000 x 96 = 2880000 pixels across.
  const Case cases[] = {
      {"zero bytes", {}},
      {"a line", fixtures::WriteWmf({stretch, WmfRecord(kMetaLineTo, {1, 1})}, true, {0, 0, 3, 2})},
      {"nothing drawn", fixtures::WriteWmf({}, true, {0, 0, 3, 2})},
      {"no end-of-file record", Truncated(good, 6)},
      {"record cut short", Truncated(good, 20)},
      {"palette-index colours", fixtures::WriteWmf({palette_colours}, true, {0, 0, 3, 2})},
      {"brush blit", fixtures::WriteWmf({brush_blit}, true, {0, 0, 3, 2})},
      {"zero units per inch", fixtures::WriteWmf({stretch}, true, {0, 0, 3, 2}, 0)},
      {"empty bounding box", fixtures::WriteWmf({stretch}, true, {0, 0, 0, 2})},
      {"plain without a window extent", fixtures::WriteWmf({stretch}, false)},
      {"unknown header type", WithByte(good, 22, 3)},
      {"restore without save",
       fixtures::WriteWmf({WmfRecord(0x0127, {-1}), stretch}, true, {0, 0, 3, 2})},
      {"over the pixel limit", fixtures::WriteWmf({stretch}, true, {0, 0, 30000, 2}, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeMetafile, c.file));
  }
}

}  // namespace
}  // namespace zelu
