// Writers of tiny picture files for the reader tests and the fuzz seeds. They follow
// each format's layout byte by byte and share no code with the readers under test.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu::fixtures {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}

inline constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255}, kBlack{0, 0, 0}, kYellow{255, 255, 0};

// A small picture, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
  Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

inline void PrintTo(const Picture& p, std::ostream* os) {
  *os << p.width << "x" << p.height << " {";
  for (const Rgba& c : p.pixels) PrintTo(c, os);
  *os << "}";
}

// 3 x 2: red, green, blue over white, black, yellow.
inline Picture SixColours() { return {3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, kYellow}}; }

// The pixels of a decoded bitmap in the same form (alpha 255 for 24-bit bitmaps).
inline Picture PictureOf(const Bitmap& bitmap) {
  Picture p{bitmap.width(), bitmap.height(), {}};
  const int bpp = bitmap.bytes_per_pixel();
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const std::uint8_t* q = bitmap.row(y) + bpp * x;
      p.pixels.push_back(Rgba{q[2], q[1], q[0], bpp == 4 ? q[3] : std::uint8_t{255}});
    }
  return p;
}

inline std::size_t IndexOf(const std::vector<Rgba>& palette, Rgba colour) {
  const auto it = std::find(palette.begin(), palette.end(), colour);
  if (it == palette.end()) throw std::invalid_argument("colour not in palette");
  return static_cast<std::size_t>(it - palette.begin());
}

class ByteWriter {
 public:
  ByteWriter& U8(unsigned v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  ByteWriter& Le16(unsigned v) { return U8(v & 0xFF).U8(v >> 8 & 0xFF); }
  ByteWriter& Le32(std::uint32_t v) { return Le16(v & 0xFFFF).Le16(v >> 16); }
  ByteWriter& Be16(unsigned v) { return U8(v >> 8 & 0xFF).U8(v & 0xFF); }
  ByteWriter& Be32(std::uint32_t v) { return Be16(v >> 16).Be16(v & 0xFFFF); }
  ByteWriter& Append(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  ByteWriter& Append(std::initializer_list<std::uint8_t> more) { return Append(Bytes(more)); }
  ByteWriter& Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  ByteWriter& Zeros(std::size_t n) {
    bytes_.resize(bytes_.size() + n, 0);
    return *this;
  }
  void PatchLe32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

inline Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// ---- BMP and DIB ----

struct DibSpec {
  int header_size = 40;  // 12 (core), 40, 52, 56, 108 or 124
  int bits = 24;
  std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
  bool top_down = false;
  std::vector<Rgba> palette;
  std::uint32_t colours_used = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue; 0 for the default layout
};

// Header, colour masks and palette of a DIB of width x height.
inline Bytes DibHeader(const DibSpec& s, int width, int height) {
  ByteWriter w;
  w.Le32(s.header_size);
  if (s.header_size == 12) {
    w.Le16(width).Le16(height).Le16(1).Le16(s.bits);
  } else {
    const std::uint32_t stride = (width * s.bits + 31) / 32 * 4;
    w.Le32(width).Le32(s.top_down ? -height : height).Le16(1).Le16(s.bits).Le32(s.compression);
    const std::size_t used = s.colours_used != 0 || s.bits > 8 ? s.colours_used : s.palette.size();
    w.Le32(stride * height).Le32(2835).Le32(2835).Le32(used).Le32(0);
    const bool masks_inside = s.header_size >= 52;
    if (masks_inside || s.compression == 3)
      for (std::uint32_t m : s.masks) w.Le32(m);
    w.Zeros(s.header_size - (masks_inside ? 52 : 40));
  }
  for (const Rgba& c : s.palette) {
    w.U8(c.b).U8(c.g).U8(c.r);
    if (s.header_size != 12) w.U8(0);
  }
  return w.bytes();
}

// A channel value packed into a mask, rounded to the mask's precision.
inline std::uint32_t PackChannel(std::uint8_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const std::uint32_t max_value = mask >> shift;
  return static_cast<std::uint32_t>((std::uint64_t{value} * max_value + 127) / 255) << shift;
}

// Uncompressed rows in file order, each padded to four bytes.
inline Bytes DibBits(const Picture& p, const DibSpec& s) {
  std::array<std::uint32_t, 3> masks = s.masks;
  if (masks == std::array<std::uint32_t, 3>{})
    masks = s.bits == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                         : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
  const std::size_t stride = (p.width * s.bits + 31) / 32 * 4;
  Bytes out;
  for (int i = 0; i < p.height; ++i) {
    const int y = s.top_down ? i : p.height - 1 - i;
    Bytes row(stride, 0);
    for (int x = 0; x < p.width; ++x) {
      const Rgba c = p.at(x, y);
      if (s.bits <= 8) {
        const std::size_t index = IndexOf(s.palette, c);
        const int bit = x * s.bits;
        row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - s.bits - bit % 8));
      } else if (s.bits == 24) {
        row[3 * x] = c.b;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.r;
      } else {
        const std::uint32_t v =
            PackChannel(c.r, masks[0]) | PackChannel(c.g, masks[1]) | PackChannel(c.b, masks[2]);
        for (int k = 0; k < s.bits / 8; ++k)
          row[s.bits / 8 * x + k] = static_cast<std::uint8_t>(v >> (8 * k));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// A BMP file: file header, then the DIB header and the bits right after it.
inline Bytes BmpFile(const Bytes& dib_header, const Bytes& bits) {
  ByteWriter w;
  w.Text("BM").Le32(14 + dib_header.size() + bits.size()).Le32(0).Le32(14 + dib_header.size());
  return w.Append(dib_header).Append(bits).bytes();
}

inline Bytes WriteBmp(const Picture& p, const DibSpec& s) {
  return BmpFile(DibHeader(s, p.width, p.height), DibBits(p, s));
}

// A BMP of run-length data (RLE8 for 8 bits, RLE4 for 4) with the palette 0 black,
// 1 red, 2 green, 3 blue, 4 white, 5 yellow.
inline Bytes RunLengthBmp(int bits, int width, int height, const Bytes& stream) {
  const DibSpec spec{
      40, bits, bits == 8 ? 1u : 2u, false, {kBlack, kRed, kGreen, kBlue, kWhite, kYellow}, 0, {}};
  return BmpFile(DibHeader(spec, width, height), stream);
}

// ---- Targa ----

struct TargaSpec {
  int type = 2;  // 1, 2, 3 raw; 9, 10, 11 run-length encoded
  int depth = 24;
  bool top_down = false;
  bool right_to_left = false;
  int alpha_bits = 0;
  std::vector<Rgba> map = {};  // colour map for types 1 and 9
  int map_first = 0;
  int map_bits = 24;
};

inline void PutTargaColour(Bytes& out, Rgba c, int bits) {
  if (bits == 15 || bits == 16) {
    const unsigned v =
        (c.r * 31 + 127) / 255 << 10 | (c.g * 31 + 127) / 255 << 5 | (c.b * 31 + 127) / 255;
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
    return;
  }
  out.push_back(c.b);
  out.push_back(c.g);
  out.push_back(c.r);
  if (bits == 32) out.push_back(c.a);
}

inline Bytes WriteTarga(const Picture& p, const TargaSpec& s) {
  const bool mapped = (s.type & 7) == 1;
  ByteWriter w;
  w.U8(2).U8(mapped ? 1 : 0).U8(s.type);  // two bytes of image id
  w.Le16(mapped ? s.map_first : 0).Le16(mapped ? s.map.size() : 0).U8(mapped ? s.map_bits : 0);
  w.Le16(0).Le16(0).Le16(p.width).Le16(p.height).U8(s.depth);
  w.U8(s.alpha_bits | (s.right_to_left ? 0x10 : 0) | (s.top_down ? 0x20 : 0));
  w.U8('i').U8('d');
  Bytes map_bytes;
  for (const Rgba& c : s.map) PutTargaColour(map_bytes, c, s.map_bits);
  w.Append(map_bytes);

  // Pixels in file order.
  std::vector<Bytes> pixels;
  for (int i = 0; i < p.height; ++i)
    for (int j = 0; j < p.width; ++j) {
      const Rgba c = p.at(s.right_to_left ? p.width - 1 - j : j, s.top_down ? i : p.height - 1 - i);
      Bytes px;
      if (mapped) {
        px.push_back(static_cast<std::uint8_t>(IndexOf(s.map, c) + s.map_first));
      } else if ((s.type & 7) == 3) {
        px.push_back(c.r);
      } else {
        PutTargaColour(px, c, s.depth);
      }
      pixels.push_back(px);
    }
  if (s.type < 8) {
    for (const Bytes& px : pixels) w.Append(px);
    return w.bytes();
  }
  // Runs of equal pixels become run packets, the rest raw packets; packets cross rows.
  std::size_t i = 0;
  while (i < pixels.size()) {
    std::size_t run = 1;
    while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) ++run;
    if (run > 1) {
      w.U8(0x80 | (run - 1)).Append(pixels[i]);
      i += run;
      continue;
    }
    std::size_t raw = 1;
    while (i + raw < pixels.size() && raw < 128 &&
           (i + raw + 1 >= pixels.size() || pixels[i + raw] != pixels[i + raw + 1]))
      ++raw;
    w.U8(raw - 1);
    for (std::size_t k = 0; k < raw; ++k) w.Append(pixels[i + k]);
    i += raw;
  }
  return w.bytes();
}

// ---- PCX ----

struct PcxSpec {
  int bits = 8;
  int planes = 1;
  std::vector<Rgba> palette = {};  // 16 colours in the header, or 256 after the data (8 bits)
  bool vga_palette = false;
  bool encoded = true;
};

inline Bytes PcxEncode(const Bytes& line) {
  Bytes out;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) {
      out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(line[i]);
    } else {
      out.push_back(line[i]);
    }
    i += run;
  }
  return out;
}

inline Bytes WritePcx(const Picture& p, const PcxSpec& s) {
  const int bytes_per_line = ((p.width * s.bits + 7) / 8 + 1) & ~1;
  ByteWriter w;
  w.U8(0x0A).U8(5).U8(s.encoded ? 1 : 0).U8(s.bits);
  w.Le16(0).Le16(0).Le16(p.width - 1).Le16(p.height - 1).Le16(72).Le16(72);
  for (int i = 0; i < 16; ++i) {
    const Rgba c = !s.vga_palette && i < static_cast<int>(s.palette.size()) ? s.palette[i] : Rgba{};
    w.U8(c.r).U8(c.g).U8(c.b);
  }
  w.U8(0).U8(s.planes).Le16(bytes_per_line).Le16(1).Zeros(58);
  for (int y = 0; y < p.height; ++y) {
    Bytes line(static_cast<std::size_t>(bytes_per_line) * s.planes, 0);
    for (int x = 0; x < p.width; ++x) {
      const Rgba c = p.at(x, y);
      if (s.bits == 8 && s.planes == 3) {
        line[x] = c.r;
        line[bytes_per_line + x] = c.g;
        line[2 * bytes_per_line + x] = c.b;
        continue;
      }
      const std::size_t index = IndexOf(s.palette, c);
      if (s.bits == 1) {
        for (int plane = 0; plane < s.planes; ++plane)
          if (index >> plane & 1) line[plane * bytes_per_line + x / 8] |= 0x80 >> (x % 8);
      } else if (s.bits == 4) {
        line[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
      } else {
        line[x] = static_cast<std::uint8_t>(index);
      }
    }
    w.Append(s.encoded ? PcxEncode(line) : line);
  }
  if (s.vga_palette) {
    w.U8(12);
    for (int i = 0; i < 256; ++i) {
      const Rgba c = i < static_cast<int>(s.palette.size()) ? s.palette[i] : Rgba{};
      w.U8(c.r).U8(c.g).U8(c.b);
    }
  }
  return w.bytes();
}

// A DCX file holding the given PCX pages.
inline Bytes WriteDcx(const std::vector<Bytes>& pages) {
  ByteWriter w;
  w.Le32(987654321);
  std::uint32_t offset = 4 + 4 * (pages.size() + 1);
  for (const Bytes& page : pages) {
    w.Le32(offset);
    offset += page.size();
  }
  w.Le32(0);
  for (const Bytes& page : pages) w.Append(page);
  return w.bytes();
}

// ---- SGI ----

// Channels: 1 grey (the red value), 2 grey and alpha, 3 RGB, 4 RGBA; samples of 1 or
// 2 bytes.
inline Bytes WriteSgi(const Picture& p, int channels, int sample_bytes, bool run_length) {
  ByteWriter w;
  w.Be16(474).U8(run_length ? 1 : 0).U8(sample_bytes).Be16(channels == 1 ? 2 : 3);
  w.Be16(p.width).Be16(p.height).Be16(channels).Be32(0).Be32(sample_bytes == 2 ? 65535 : 255);
  w.Zeros(4 + 80).Be32(0).Zeros(404);
  auto sample = [&](int x, int y, int c) -> unsigned {
    const Rgba px = p.at(x, y);
    const bool alpha = c == 3 || (channels == 2 && c == 1);
    const std::uint8_t v = alpha ? px.a : c == 0 ? px.r : c == 1 ? px.g : px.b;
    return sample_bytes == 2 ? v * 257u : v;
  };
  auto put = [&](Bytes& out, unsigned v) {
    if (sample_bytes == 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  };
  // Rows bottom row first, channel after channel.
  std::vector<Bytes> rows;
  for (int c = 0; c < channels; ++c)
    for (int r = 0; r < p.height; ++r) {
      const int y = p.height - 1 - r;
      Bytes row;
      if (!run_length) {
        for (int x = 0; x < p.width; ++x) put(row, sample(x, y, c));
      } else {
        int x = 0;
        while (x < p.width) {
          int run = 1;
          while (x + run < p.width && run < 127 && sample(x + run, y, c) == sample(x, y, c)) ++run;
          if (run > 1) {
            put(row, run);
            put(row, sample(x, y, c));
          } else {
            put(row, 0x80 | 1);
            put(row, sample(x, y, c));
          }
          x += run;
        }
        put(row, 0);
      }
      rows.push_back(row);
    }
  if (run_length) {
    std::uint32_t offset = 512 + 8 * rows.size();
    for (const Bytes& row : rows) {
      w.Be32(offset);
      offset += row.size();
    }
    for (const Bytes& row : rows) w.Be32(row.size());
  }
  for (const Bytes& row : rows) w.Append(row);
  return w.bytes();
}

// ---- PSD ----

inline Bytes PackBits(const Bytes& row) {
  Bytes out;
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    if (run > 1) {
      out.push_back(static_cast<std::uint8_t>(257 - run));
      out.push_back(row[i]);
    } else {
      out.push_back(0);
      out.push_back(row[i]);
    }
    i += run;
  }
  return out;
}

// Mode 1 grey (the red value), 2 indexed (palette), 3 RGB; channels beyond the colour
// ones carry the alpha values.
inline Bytes WritePsd(const Picture& p, int mode, int channels, bool packbits,
                      const std::vector<Rgba>& palette = {}) {
  ByteWriter w;
  w.Text("8BPS").Be16(1).Be16(0).Be32(0).Be16(channels).Be32(p.height).Be32(p.width).Be16(8).Be16(mode);
  if (mode == 2) {
    w.Be32(768);
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) {
        const Rgba e = i < static_cast<int>(palette.size()) ? palette[i] : Rgba{};
        w.U8(c == 0 ? e.r : c == 1 ? e.g : e.b);
      }
  } else {
    w.Be32(0);
  }
  w.Be32(0).Be32(0).Be16(packbits ? 1 : 0);
  std::vector<Bytes> rows;
  for (int c = 0; c < channels; ++c)
    for (int y = 0; y < p.height; ++y) {
      Bytes row;
      for (int x = 0; x < p.width; ++x) {
        const Rgba px = p.at(x, y);
        if (mode == 2) {
          row.push_back(static_cast<std::uint8_t>(IndexOf(palette, px)));
        } else {
          const int colours = mode == 3 ? 3 : 1;
          row.push_back(c >= colours ? px.a : c == 0 ? px.r : c == 1 ? px.g : px.b);
        }
      }
      rows.push_back(packbits ? PackBits(row) : row);
    }
  if (packbits)
    for (const Bytes& row : rows) w.Be16(row.size());
  for (const Bytes& row : rows) w.Append(row);
  return w.bytes();
}

// ---- Dr. Halo CUT and Autodesk cells ----

// A Dr. Halo CUT of 4 x 2: a run of three 0x10 and a literal 0x20; then a literal of four.
inline Bytes SampleCut() {
  ByteWriter w;
  w.Le16(4).Le16(2).Le16(0);
  w.Le16(5).Append({0x83, 0x10, 0x01, 0x20, 0x00});
  w.Le16(6).Append({0x04, 1, 2, 3, 4, 0x00});
  return w.bytes();
}

// An Autodesk cell of 3 x 1 using indexes 0, 1, 255; palette samples are 6-bit (0 to 63).
inline Bytes SampleCel() {
  ByteWriter w;
  w.Le16(0x9119).Le16(3).Le16(1).Le16(0).Le16(0).U8(8).U8(0).Le32(3).Zeros(16);
  Bytes palette(768, 0);
  palette[3] = 63;  // index 1: red 63, green 0, blue 32
  palette[5] = 32;
  palette[765] = 21;  // index 255: 21, 42, 63
  palette[766] = 42;
  palette[767] = 63;
  w.Append(palette).Append({0, 1, 255});
  return w.bytes();
}

// ---- Metafiles ----

// A bottom-up 24-bit packed DIB of the picture.
inline Bytes PackedDib24(const Picture& p) {
  const DibSpec spec;
  ByteWriter w;
  return w.Append(DibHeader(spec, p.width, p.height)).Append(DibBits(p, spec)).bytes();
}

// An EMF: header with the given inclusive bounds, the records, end-of-file.
inline Bytes WriteEmf(std::array<std::int32_t, 4> bounds, const std::vector<Bytes>& records) {
  ByteWriter w;
  w.Le32(1).Le32(88);
  for (std::int32_t v : bounds) w.Le32(v);
  for (std::int32_t v : bounds) w.Le32(v * 2540 / 96);  // frame in 0.01 mm at 96 dpi
  w.Le32(0x464D4520).Le32(0x10000).Le32(0).Le32(records.size() + 2).Le16(1).Le16(0);
  w.Le32(0).Le32(0).Le32(0).Le32(1024).Le32(768).Le32(270).Le32(203);
  for (const Bytes& r : records) w.Append(r);
  w.Le32(14).Le32(20).Le32(0).Le32(16).Le32(20);
  w.PatchLe32(48, w.size());
  return w.bytes();
}

// EMR_STRETCHDIBITS drawing source (x, y, width, height) of a packed 24-bit DIB into
// dest (x, y, width, height).
inline Bytes EmrStretchDiBits(const Picture& p, std::array<std::int32_t, 4> source,
                              std::array<std::int32_t, 4> dest) {
  const DibSpec spec;
  const Bytes header = DibHeader(spec, p.width, p.height), bits = DibBits(p, spec);
  ByteWriter w;
  w.Le32(81).Le32(80 + header.size() + bits.size()).Zeros(16);
  w.Le32(dest[0]).Le32(dest[1]).Le32(source[0]).Le32(source[1]).Le32(source[2]).Le32(source[3]);
  w.Le32(80).Le32(header.size()).Le32(80 + header.size()).Le32(bits.size());
  w.Le32(0).Le32(0x00CC0020).Le32(dest[2]).Le32(dest[3]);
  return w.Append(header).Append(bits).bytes();
}

// EMR_BITBLT copying the whole picture to (x, y).
inline Bytes EmrBitBlt(const Picture& p, std::int32_t x, std::int32_t y) {
  const DibSpec spec;
  const Bytes header = DibHeader(spec, p.width, p.height), bits = DibBits(p, spec);
  ByteWriter w;
  w.Le32(76).Le32(100 + header.size() + bits.size()).Zeros(16);
  w.Le32(x).Le32(y).Le32(p.width).Le32(p.height).Le32(0x00CC0020).Le32(0).Le32(0);
  w.Le32(0x3F800000).Le32(0).Le32(0).Le32(0x3F800000).Le32(0).Le32(0);  // identity transform
  w.Le32(0).Le32(0).Le32(100).Le32(header.size()).Le32(100 + header.size()).Le32(bits.size());
  return w.Append(header).Append(bits).bytes();
}

inline Bytes EmrRecord(std::uint32_t type, std::initializer_list<std::int32_t> params) {
  ByteWriter w;
  w.Le32(type).Le32(8 + 4 * params.size());
  for (std::int32_t v : params) w.Le32(v);
  return w.bytes();
}

// A WMF record: size in words, function, parameters as 16-bit words, then extra bytes.
inline Bytes WmfRecord(std::uint16_t function, std::initializer_list<std::int16_t> words,
                       const Bytes& extra = {}) {
  ByteWriter w;
  w.Le32((6 + 2 * words.size() + extra.size() + 1) / 2).Le16(function);
  for (std::int16_t v : words) w.Le16(static_cast<std::uint16_t>(v));
  w.Append(extra);
  if (extra.size() % 2) w.U8(0);
  return w.bytes();
}

// META_STRETCHDIB (SRCCOPY, DIB_RGB_COLORS) of the whole picture into dest (x, y, w, h).
inline Bytes WmfStretchDib(const Picture& p, std::array<std::int16_t, 4> dest) {
  return WmfRecord(0x0F43,
                   {0x0020, 0x00CC, 0, static_cast<std::int16_t>(p.height),
                    static_cast<std::int16_t>(p.width), 0, 0, dest[3], dest[2], dest[1], dest[0]},
                   PackedDib24(p));
}

// A WMF: optional placeable header (bounding box and units per inch), the standard
// header, the records, end-of-file.
inline Bytes WriteWmf(const std::vector<Bytes>& records, bool placeable,
                      std::array<std::int16_t, 4> box = {}, std::uint16_t units_per_inch = 96) {
  ByteWriter w;
  if (placeable) {
    w.Le32(0x9AC6CDD7).Le16(0);
    for (std::int16_t v : box) w.Le16(static_cast<std::uint16_t>(v));
    w.Le16(units_per_inch).Le32(0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= w.bytes()[i] | w.bytes()[i + 1] << 8;
    w.Le16(checksum);
  }
  std::size_t words = 9 + 3, largest = 3;
  for (const Bytes& r : records) {
    words += r.size() / 2;
    largest = std::max(largest, r.size() / 2);
  }
  w.Le16(1).Le16(9).Le16(0x0300).Le32(words).Le16(0).Le32(largest).Le16(0);
  for (const Bytes& r : records) w.Append(r);
  w.Le32(3).Le16(0);
  return w.bytes();
}

}  // namespace zelu::fixtures
