// Small files that state far larger pictures than they hold, built from the seed corpus's
// tiny pictures, for the tests of the limits on the memory a reading takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "test_support.h"

namespace zelu::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes CorpusFile(const std::string& name) {
  const std::string text = ReadBytes(std::string(ZELU_SOURCE_DIR) + "/fuzz/corpus/" + name);
  return Bytes(text.begin(), text.end());
}

inline void PutBe(Bytes& out, std::uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// A box: its size, its type, then body.
inline Bytes IsoBox(const char* type, const Bytes& body) {
  Bytes box;
  PutBe(box, body.size() + 8, 4);
  box.insert(box.end(), type, type + 4);
  Append(box, body);
  return box;
}

// A full box: version and flags in front of body.
inline Bytes IsoFullBox(const char* type, int version, std::uint32_t flags, const Bytes& body) {
  Bytes with_header;
  PutBe(with_header, static_cast<std::uint64_t>(version) << 24 | flags, 4);
  Append(with_header, body);
  return IsoBox(type, with_header);
}

struct GridShape {
  int rows = 1;
  int columns = 1;
  int tile_width = 0;  // each tile's stated size ('ispe')
  int tile_height = 0;
  int output_width = 0;  // the size the grid's data states
  int output_height = 0;
  int stated_width = 0;  // the grid's own 'ispe'
  int stated_height = 0;
};

// An AVIF whose primary image is a grid of rows x columns tiles, every tile the corpus's
// 24 x 16 AV1 picture (picture.avif) whatever size it states.
inline Bytes AvifGrid(const GridShape& shape) {
  const Bytes source = CorpusFile("heif/picture.avif");
  // picture.avif: ftyp 0-27, hdlr 40-72, colr 172-190, av1C 191-202, pixi 223-238, and
  // its AV1 data, 50 bytes at 270.
  const auto part = [&](std::size_t from, std::size_t to) {
    return Bytes(source.begin() + static_cast<std::ptrdiff_t>(from),
                 source.begin() + static_cast<std::ptrdiff_t>(to));
  };
  const Bytes tile_data = part(270, 320);
  const int tiles = shape.rows * shape.columns;
  const auto meta = [&](std::uint64_t data_offset) {
    Bytes pitm, iinf, iloc, dimg, ipma, grid;
    PutBe(pitm, 1, 2);
    PutBe(iinf, static_cast<std::uint64_t>(tiles) + 1, 2);
    PutBe(iloc, 0x4400, 2);  // 4-byte offsets and lengths, no base offset
    PutBe(iloc, static_cast<std::uint64_t>(tiles) + 1, 2);
    PutBe(dimg, 1, 2);
    PutBe(dimg, static_cast<std::uint64_t>(tiles), 2);
    PutBe(ipma, static_cast<std::uint64_t>(tiles) + 1, 4);
    for (int id = 1; id <= tiles + 1; ++id) {
      Bytes infe;
      PutBe(infe, static_cast<std::uint64_t>(id), 2);
      PutBe(infe, 0, 2);
      infe.insert(infe.end(), id == 1 ? "grid" : "av01", (id == 1 ? "grid" : "av01") + 4);
      infe.push_back(0);
      Append(iinf, IsoFullBox("infe", 2, 0, infe));
      PutBe(iloc, static_cast<std::uint64_t>(id), 2);
      PutBe(iloc, id == 1 ? 1 : 0, 2);  // the grid's data in 'idat', the tiles' in 'mdat'
      PutBe(iloc, 0, 2);
      PutBe(iloc, 1, 2);
      PutBe(iloc, id == 1 ? 0 : data_offset, 4);
      PutBe(iloc, id == 1 ? 12 : tile_data.size(), 4);
      if (id > 1) PutBe(dimg, static_cast<std::uint64_t>(id), 2);
      PutBe(ipma, static_cast<std::uint64_t>(id), 2);
      // ipco below: 1 colr, 2 av1C, 3 the tiles' ispe, 4 pixi, 5 the grid's ispe
      const Bytes associations = id == 1 ? Bytes{1, 5} : Bytes{4, 0x82, 3, 1, 4};
      Append(ipma, associations);
    }
    Bytes tile_ispe, grid_ispe;
    PutBe(tile_ispe, static_cast<std::uint64_t>(shape.tile_width), 4);
    PutBe(tile_ispe, static_cast<std::uint64_t>(shape.tile_height), 4);
    PutBe(grid_ispe, static_cast<std::uint64_t>(shape.stated_width), 4);
    PutBe(grid_ispe, static_cast<std::uint64_t>(shape.stated_height), 4);
    Bytes ipco = part(172, 203);
    Append(ipco, IsoFullBox("ispe", 0, 0, tile_ispe));
    Append(ipco, part(223, 239));
    Append(ipco, IsoFullBox("ispe", 0, 0, grid_ispe));
    grid = {0, 1, static_cast<std::uint8_t>(shape.rows - 1),
            static_cast<std::uint8_t>(shape.columns - 1)};
    PutBe(grid, static_cast<std::uint64_t>(shape.output_width), 4);
    PutBe(grid, static_cast<std::uint64_t>(shape.output_height), 4);
    Bytes body = part(40, 73);
    Append(body, IsoFullBox("pitm", 0, 0, pitm));
    Append(body, IsoFullBox("iinf", 0, 0, iinf));
    Append(body, IsoFullBox("iloc", 1, 0, iloc));
    Append(body, IsoFullBox("iref", 0, 0, IsoBox("dimg", dimg)));
    Append(body, IsoBox("iprp", [&] {
             Bytes both = IsoBox("ipco", ipco);
             Append(both, IsoFullBox("ipma", 0, 0, ipma));
             return both;
           }()));
    Append(body, IsoBox("idat", grid));
    return IsoFullBox("meta", 0, 0, body);
  };
  Bytes file = part(0, 28);
  const std::uint64_t data_offset = file.size() + meta(0).size() + 8;
  Append(file, meta(data_offset));
  Append(file, IsoBox("mdat", tile_data));
  return file;
}

// The corpus's animation (frames of 24 x 16) on a canvas of width x height.
inline Bytes AnimationOnCanvas(int width, int height) {
  Bytes file = CorpusFile("webp/animated.webp");
  // VP8X at 12: its canvas width - 1 and height - 1, 24 bits each, at 24 and 27.
  for (int i = 0; i < 3; ++i) {
    file[24 + i] = static_cast<std::uint8_t>((width - 1) >> (8 * i));
    file[27 + i] = static_cast<std::uint8_t>((height - 1) >> (8 * i));
  }
  return file;
}

// jpeg with the size its frame header (SOF0 or SOF2) states changed to width x height.
inline Bytes RestatedJpeg(Bytes jpeg, int width, int height) {
  // Segment by segment from SOI: marker (2), length (2), then for a frame header the
  // precision (1), height (2) and width (2).
  for (std::size_t at = 2; at + 9 < jpeg.size(); at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3])) {
    if (jpeg[at + 1] != 0xC0 && jpeg[at + 1] != 0xC2) continue;
    jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[at + 6] = static_cast<std::uint8_t>(height);
    jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[at + 8] = static_cast<std::uint8_t>(width);
    break;
  }
  return jpeg;
}

}  // namespace zelu::test
