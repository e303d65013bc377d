/*
 * Encodes a 24-bit bitmap as a one-page TIFF in a byte vector. EncodeTiff opens libtiff on
 * callbacks that write into the caller's vector, ChoiceFor turns the compression number into
 * libtiff settings, and WriteImage sets the tags, then writes the rows from the top and last the
 * directory. The TIFF must be closed before the vector is complete.
 */
#include "engine/formats/tiff_writer.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/formats/bilevel_rows.h"

namespace zelu {

namespace {

// A growing in-memory file for libtiff, which seeks back to patch directory offsets.
struct MemoryFile {
  // Not owned: this is the caller's output vector, which must outlive the open TIFF.
  std::vector<std::uint8_t>* bytes;
  std::uint64_t position = 0;
};

tmsize_t ReadNothing(thandle_t, void*, tmsize_t) { return 0; }

tmsize_t WriteAt(thandle_t handle, void* data, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  try {
    // Overwrites what is there and grows the vector only for the part beyond its end: 50 bytes at
    // position 100 of a 120-byte file make it 150 long. After a seek past the end, resize fills
    // the gap with zeros.
    const std::uint64_t end = file->position + static_cast<std::uint64_t>(size);
    if (end > file->bytes->size()) file->bytes->resize(end);
  } catch (...) {  // no exception may cross libtiff's C frames
    return -1;
  }
  std::memcpy(file->bytes->data() + file->position, data, static_cast<std::size_t>(size));
  file->position += static_cast<std::uint64_t>(size);
  return size;
}

toff_t SeekTo(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  // offset is unsigned, so a negative relative seek arrives as a huge number and the addition
  // wraps to the right position.
  if (whence == SEEK_CUR) offset += file->position;
  if (whence == SEEK_END) offset += file->bytes->size();
  file->position = offset;
  return offset;
}

int CloseNothing(thandle_t) { return 0; }

toff_t SizeOf(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes->size(); }

int NoMapping(thandle_t, void**, toff_t*) { return 0; }

void NoUnmapping(thandle_t, void*, toff_t) {}

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct CompressionChoice {
  std::uint16_t scheme;
  std::uint32_t group3_options;  // for Group 3 only
  bool bilevel;
};

// Numbers 2 and 3 share one scheme and differ only in the Group 3 option bit for two-dimensional
// coding.
CompressionChoice ChoiceFor(int compression) {
  switch (compression) {
    case 1:
      return {COMPRESSION_CCITTRLE, 0, true};
    case 2:
      return {COMPRESSION_CCITTFAX3, 0, true};
    case 3:
      return {COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, true};
    case 4:
      return {COMPRESSION_CCITTFAX4, 0, true};
    case 5:
      return {COMPRESSION_LZW, 0, false};
    case 6:
      return {COMPRESSION_PACKBITS, 0, false};
    default:
      return {COMPRESSION_NONE, 0, false};
  }
}

bool WriteImage(TIFF* tiff, const Bitmap& bitmap, const CompressionChoice& choice, int x_dpi,
                int y_dpi) {
  const int width = bitmap.width();
  // The compression has to be set before the Group 3 options and the predictor, because libtiff
  // knows those tags only once their codec is chosen. The casts matter too: TIFFSetField takes
  // variable arguments, so nothing converts them to the type it reads.
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width)) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(bitmap.height())) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, choice.scheme);
  if (choice.bilevel) {
    ok = ok && TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1) &&
         TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
         TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    if (choice.scheme == COMPRESSION_CCITTFAX3)
      ok = ok && TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, choice.group3_options);
  } else {
    ok = ok && TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
         TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The predictor stores differences between neighbouring pixels, which LZW packs better in
    // smooth areas.
    if (choice.scheme == COMPRESSION_LZW)
      ok = ok && TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  }
  if (x_dpi > 0 && y_dpi > 0) {
    // libtiff fetches these as double; a plain int here would be read as garbage.
    ok = ok && TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<double>(x_dpi)) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<double>(y_dpi)) &&
         TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  // Comes after the size, sample and compression tags because libtiff works out the strip size
  // from them; 0 leaves the choice to libtiff.
  ok = ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  if (!ok) return false;

  // libtiff may change the row it is given (the predictor works in place).
  std::vector<std::uint8_t> line(choice.bilevel ? BilevelRowBytes(width)
                                                : static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* bgr = bitmap.row(y);
    if (choice.bilevel) {
      PackBilevelRow(bgr, width, /*light_bit=*/0, line.data());  // 0 is white
    } else {
      for (int x = 0; x < width; ++x) {
        // The bitmap holds B, G, R and the file wants R, G, B.
        line[3 * x] = bgr[3 * x + 2];
        line[3 * x + 1] = bgr[3 * x + 1];
        line[3 * x + 2] = bgr[3 * x];
      }
    }
    // Rows must go in order from the top, since a compressed strip can't be written at random.
    if (TIFFWriteScanline(tiff, line.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
  }
  return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace

// out is cleared at the start and may hold part of a file after a failure, so callers must go by
// the return value.
bool EncodeTiff(const Bitmap& bitmap, int compression, int x_dpi, int y_dpi,
                std::vector<std::uint8_t>& out) {
  out.clear();
  MemoryFile file{&out};
  std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                           TIFFOpenOptionsFree);
  if (!options) return false;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
      TIFFClientOpenExt("memory", "w", &file, ReadNothing, WriteAt, SeekTo, CloseNothing, SizeOf,
                        NoMapping, NoUnmapping, options.get()),
      TIFFClose);
  if (!tiff || !WriteImage(tiff.get(), bitmap, ChoiceFor(compression), x_dpi, y_dpi)) return false;
  // Closing can still write through file into out, so it has to happen before out is examined.
  tiff.reset();  // flushes
  return !out.empty();
}

}  // namespace zelu
