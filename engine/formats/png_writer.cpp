#include "engine/formats/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/spare_cores.h"
#include "engine/formats/byte_writer.h"
#include "engine/formats/dib_writer.h"
#include "engine/formats/png_filter.h"

namespace zelu {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Filtered bytes a band holds. Bands are fixed by the picture's size alone, so the file is
// the same whether or not they were deflated in parallel; each costs a few bytes.
constexpr std::size_t kBandBytes = std::size_t{4} << 20;
constexpr std::size_t kWindowBytes = 32768;                // what each band is primed with
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;  // IDAT chunk size
constexpr int kMemoryLevel = 9;

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              std::span<const std::uint8_t> data) {
  ByteWriter writer(out);
  writer.U32BigEndian(static_cast<std::uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(type), 4));
  writer.Bytes(data);
  const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  writer.U32BigEndian(static_cast<std::uint32_t>(crc));
}

// The two bytes zlib starts its stream with, the level class as zlib itself records it.
std::array<std::uint8_t, 2> ZlibHeader(int level) {
  const int level_class = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const int cmf = 0x78;  // deflate with a 32 KiB window
  int flg = level_class << 6;
  flg += 31 - (cmf * 256 + flg) % 31;
  return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

struct Band {
  int first_row = 0;
  int end_row = 0;
  std::vector<std::uint8_t> deflated;
  uLong adler = 1;
  std::size_t length = 0;  // filtered bytes
  bool ok = false;
};

// Filters the band's rows and deflates them, primed with the filtered data before them
// (filtered again here, so that bands need not wait for each other), ending with a sync
// flush, or with the stream's end for the last band.
void DeflateBand(const Bitmap& bitmap, int level, bool last_band, Band& band) {
  const std::size_t row_bytes = FilteredRowBytes(bitmap.width());
  const int prime_rows =
      std::min(band.first_row, static_cast<int>((kWindowBytes + row_bytes - 1) / row_bytes));
  const int first = band.first_row - prime_rows;
  std::vector<std::uint8_t> filtered(row_bytes * static_cast<std::size_t>(band.end_row - first));
  FilterPngRows(bitmap, first, band.end_row, filtered.data());
  const std::size_t primed = row_bytes * static_cast<std::size_t>(prime_rows);
  const std::uint8_t* input = filtered.data() + primed;
  band.length = filtered.size() - primed;
  band.adler = adler32(1, input, static_cast<uInt>(band.length));

  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, kMemoryLevel, Z_FILTERED) != Z_OK) return;
  const std::size_t dictionary = std::min(primed, kWindowBytes);
  if (dictionary > 0)
    deflateSetDictionary(&stream, input - dictionary, static_cast<uInt>(dictionary));
  // A sync flush adds an empty stored block beyond the bound.
  band.deflated.resize(deflateBound(&stream, band.length) + 16);
  stream.next_in = const_cast<std::uint8_t*>(input);
  stream.avail_in = static_cast<uInt>(band.length);
  stream.next_out = band.deflated.data();
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  const int status = deflate(&stream, last_band ? Z_FINISH : Z_SYNC_FLUSH);
  band.ok = (last_band ? status == Z_STREAM_END : status == Z_OK) && stream.avail_in == 0;
  band.deflated.resize(band.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
}

// Every band, on borrowed cores too when the run has spare ones.
bool DeflateBands(const Bitmap& bitmap, int level, std::vector<Band>& bands) {
  ForEachPiece(static_cast<int>(bands.size()), 1, [&](int first, int end) {
    for (int i = first; i < end; ++i)
      DeflateBand(bitmap, level, i + 1 == static_cast<int>(bands.size()), bands[i]);
  });
  return std::all_of(bands.begin(), bands.end(), [](const Band& band) { return band.ok; });
}

}  // namespace

bool EncodePng(const Bitmap& bitmap, int compression_level, int x_dpi, int y_dpi,
               std::vector<std::uint8_t>& out) {
  out.clear();
  if (bitmap.empty() || bitmap.bits_per_pixel() != 24) return false;
  const int level = std::clamp(compression_level, 0, 9);
  const std::size_t row_bytes = FilteredRowBytes(bitmap.width());
  const int rows_per_band = static_cast<int>(std::max<std::size_t>(1, kBandBytes / row_bytes));
  std::vector<Band> bands;
  for (int row = 0; row < bitmap.height(); row += rows_per_band)
    bands.push_back({row, std::min(bitmap.height(), row + rows_per_band), {}, 1, 0, false});
  if (!DeflateBands(bitmap, level, bands)) return false;

  std::vector<std::uint8_t> stream;
  const std::array<std::uint8_t, 2> header = ZlibHeader(level);
  stream.assign(header.begin(), header.end());
  uLong adler = 1;
  for (const Band& band : bands) {
    stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
  }
  ByteWriter(stream).U32BigEndian(static_cast<std::uint32_t>(adler));

  out.assign(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> ihdr;
  ByteWriter header_writer(ihdr);
  header_writer.U32BigEndian(static_cast<std::uint32_t>(bitmap.width()));
  header_writer.U32BigEndian(static_cast<std::uint32_t>(bitmap.height()));
  header_writer.Bytes(std::array<std::uint8_t, 5>{8, 2, 0, 0, 0});  // 8-bit RGB, deflate,
                                                                    // adaptive, not interlaced
  PutChunk(out, "IHDR", ihdr);
  if (x_dpi > 0 && y_dpi > 0) {
    std::vector<std::uint8_t> phys;
    ByteWriter phys_writer(phys);
    phys_writer.U32BigEndian(static_cast<std::uint32_t>(DotsPerInchToPerMetre(x_dpi)));
    phys_writer.U32BigEndian(static_cast<std::uint32_t>(DotsPerInchToPerMetre(y_dpi)));
    phys_writer.U8(1);  // per metre
    PutChunk(out, "pHYs", phys);
  }
  for (std::size_t at = 0; at < stream.size(); at += kChunkBytes)
    PutChunk(out, "IDAT", std::span(stream).subspan(at, std::min(kChunkBytes, stream.size() - at)));
  PutChunk(out, "IEND", {});
  return true;
}

}  // namespace zelu
