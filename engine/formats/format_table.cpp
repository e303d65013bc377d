/*
 * Holds the one table that ties file-type codes to extensions, readers and writers, and looks rows
 * up by code or by extension. A caller takes a row from FormatOf or FormatWithExtension and calls
 * through its function pointers, which may be null. The small Write functions fit differing
 * encoders to the one PictureEncoder signature, each passing on just the parts of the request its
 * format uses. The WebP and AVIF writers also fetch the source picture's EXIF block through
 * CarriedOverExif.
 */
#include "engine/formats/format_table.h"

#include <array>

#include "engine/core/file_io.h"
#include "engine/formats/avif_writer.h"
#include "engine/formats/bmp_codec.h"
#include "engine/formats/bmp_writer.h"
#include "engine/formats/cel_codec.h"
#include "engine/formats/cut_codec.h"
#include "engine/formats/dcx_codec.h"
#include "engine/formats/exif_carry_over.h"
#include "engine/formats/gif_codec.h"
#include "engine/formats/gif_writer.h"
#include "engine/formats/heif_codec.h"
#include "engine/formats/ico_writer.h"
#include "engine/formats/icon_codec.h"
#include "engine/formats/jpeg2000_codec.h"
#include "engine/formats/jpeg2000_writer.h"
#include "engine/formats/jpeg_output.h"
#include "engine/formats/jxl_codec.h"
#include "engine/formats/metafile_codec.h"
#include "engine/formats/metafile_writer.h"
#include "engine/formats/pcx_codec.h"
#include "engine/formats/pcx_writer.h"
#include "engine/formats/png_codec.h"
#include "engine/formats/png_writer.h"
#include "engine/formats/pnm_codec.h"
#include "engine/formats/pnm_writer.h"
#include "engine/formats/psd_codec.h"
#include "engine/formats/sgi_codec.h"
#include "engine/formats/targa_codec.h"
#include "engine/formats/targa_writer.h"
#include "engine/formats/tiff_codec.h"
#include "engine/formats/tiff_writer.h"
#include "engine/formats/wbmp_codec.h"
#include "engine/formats/wbmp_writer.h"
#include "engine/formats/webp_codec.h"
#include "engine/formats/webp_writer.h"

namespace zelu {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PictureReader takes only the bytes and the bitmap, so DecodePng's third argument is fixed
// here.
bool DecodePngOnWhite(std::span<const std::uint8_t> bytes, Bitmap& out) {
  return DecodePng(bytes, out, false);
}

// Each writer behind the one encoder signature.
bool WriteBmp(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodeBmp(bitmap, request.x_dpi, request.y_dpi, out);
}
bool WriteGif(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodeGif(bitmap, request.parameter, out);
}
bool WritePng(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  // The parameter arrives already converted in the way the row's ParameterKind names, here
  // kPngLevel, and is passed on unscaled.
  return EncodePng(bitmap, request.parameter, request.x_dpi, request.y_dpi, out);
}
// The request is left unnamed where a format takes neither parameter, resolution nor path.
bool WriteTarga(const Bitmap& bitmap, const EncodeRequest&, Bytes& out) {
  return EncodeTarga(bitmap, out);
}
bool WritePcx(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodePcx(bitmap, request.x_dpi, request.y_dpi, out);
}
bool WriteTiff(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodeTiff(bitmap, request.parameter, request.x_dpi, request.y_dpi, out);
}
bool WritePnm(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  // One row serves .ppm, .pbm and .pgm, so the path goes along to tell the variants apart; the
  // encoded bytes still go to out.
  return EncodePnm(bitmap, request.output_path, out);
}
bool WriteWbmp(const Bitmap& bitmap, const EncodeRequest&, Bytes& out) {
  return EncodeWbmp(bitmap, out);
}
bool WriteJpeg2000(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  // Needs both the quality and the path, since .jp2, .j2k, .jpc and .j2c share one row.
  return EncodeJpeg2000(bitmap, request.parameter, request.output_path, out);
}
// Its row is marked kNotWritable, so IsWritable says no for .dcx although the row has an encoder.
// WBMP and JPEG 2000 are the same.
bool WriteDcx(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodeDcx(bitmap, request.x_dpi, request.y_dpi, out);
}
bool WriteWmf(const Bitmap& bitmap, const EncodeRequest&, Bytes& out) {
  // WMF and EMF share the reader DecodeMetafile but need a writer each.
  return EncodeWmf(bitmap, out);
}
bool WriteEmf(const Bitmap& bitmap, const EncodeRequest&, Bytes& out) {
  return EncodeEmf(bitmap, out);
}
bool WriteIco(const Bitmap& bitmap, const EncodeRequest&, Bytes& out) {
  return EncodeIco(bitmap, out);
}
bool WriteWebp(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  // Building the EXIF argument can also fill request.note, so the note may be set even when the
  // encoding then fails.
  return EncodeWebp(bitmap, request.parameter,
                    CarriedOverExif(request, bitmap, ExifContainer::kAnySize), out);
}
bool WriteAvif(const Bitmap& bitmap, const EncodeRequest& request, Bytes& out) {
  return EncodeAvif(bitmap, request.parameter,
                    CarriedOverExif(request, bitmap, ExifContainer::kAnySize), out);
}

using enum FormatKind;
using enum ParameterKind;

// Rows are filled by position, where a bare true or false would not show what it sets. Fields left
// off the end of a row, such as shrinking_reader and exif_block, take their null defaults.
constexpr bool kWritable = true;
constexpr bool kNotWritable = false;

// The not-picture row comes last: it stands for every code without a row of its own.
constexpr std::array kFormats = {
    FileFormat{kTypeBmp, ".bmp .dib .rle", kPicture, DecodeBmp, WriteBmp, kWritable, kLevelItself},
    FileFormat{kTypeGif, ".gif", kPicture, DecodeGif, WriteGif, kWritable, kLevelItself},
    FileFormat{kTypeJpeg, ".jpg .jpeg .jpe .jif .jfif .thm", kPicture, nullptr, EncodeJpegOutput,
               kWritable, kQuality},
    FileFormat{kTypePng, ".png", kPicture, DecodePngOnWhite, WritePng, kWritable, kPngLevel},
    FileFormat{kTypeTarga, ".tga .targa", kPicture, DecodeTarga, WriteTarga, kWritable,
               kLevelItself},
    FileFormat{kTypePcx, ".pcx", kPicture, DecodePcx, WritePcx, kWritable, kLevelItself},
    FileFormat{kTypeTiff, ".tif .tiff .fax .g3f .g3n", kPicture, DecodeTiff, WriteTiff, kWritable,
               kTiffCompression},
    FileFormat{kTypeCursor, ".cur", kPicture, DecodeIcon, nullptr, kNotWritable, kOther},
    FileFormat{kTypePnm, ".ppm .pbm .pgm", kPicture, DecodePnm, WritePnm, kWritable, kLevelItself},
    FileFormat{kTypeWbmp, ".wbmp .wbm", kPicture, DecodeWbmp, WriteWbmp, kNotWritable,
               kLevelItself},
    FileFormat{kTypeJpeg2000, ".jp2 .j2k .jpc .j2c", kPicture, DecodeJpeg2000, WriteJpeg2000,
               kNotWritable, kQuality},
    FileFormat{kTypeDcx, ".dcx", kPicture, DecodeDcx, WriteDcx, kNotWritable, kOther},
    FileFormat{kTypeRaw,
               ".nef .mrw .orf .pef .dng .raf .raw .dcr .kdc .o32 .bay .x3f .rw2 .erf .mef .mos "
               ".fff .cs1",
               kRawPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeRawCrw, ".crw", kRawPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeRawCr2, ".cr2", kRawPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeRawSony, ".srf .arw", kRawPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeSgi, ".sgi .bw .rgb .rgba", kPicture, DecodeSgi, nullptr, kNotWritable, kOther},
    FileFormat{kTypePcd, ".pcd", kPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeCut, ".cut", kPicture, DecodeCut, nullptr, kNotWritable, kOther},
    FileFormat{kTypeRla, ".rla .rpf", kPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypePsd, ".psd .pdd", kPicture, DecodePsd, nullptr, kNotWritable, kOther},
    FileFormat{kTypePsp, ".psp", kPicture, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeCel, ".cel .pic", kPicture, DecodeCel, nullptr, kNotWritable, kOther},
    FileFormat{kTypeWmf, ".wmf", kPicture, DecodeMetafile, WriteWmf, kWritable, kLevelItself},
    FileFormat{kTypeEmf, ".emf", kPicture, DecodeMetafile, WriteEmf, kWritable, kLevelItself},
    FileFormat{kTypeIcon, ".ico", kPicture, DecodeIcon, WriteIco, kWritable, kLevelItself},
    FileFormat{kTypeSwf, ".swf", kMovie, nullptr, nullptr, kNotWritable, kOther},
    FileFormat{kTypeHeif, ".heic .heif .hif", kPicture, DecodeHeif, nullptr, kNotWritable, kOther,
               DecodeHeifShrunk, HeifExifBlock},
    FileFormat{kTypeAvif, ".avif", kPicture, DecodeHeif, WriteAvif, kWritable, kQuality,
               DecodeHeifShrunk, HeifExifBlock},
    FileFormat{kTypeWebp, ".webp", kPicture, DecodeWebp, WriteWebp, kWritable, kQuality,
               DecodeWebpShrunk, WebpExifBlock},
    FileFormat{kTypeJxl, ".jxl", kPicture, DecodeJxl, nullptr, kNotWritable, kOther, nullptr,
               JxlExifBlock},
    FileFormat{kTypeNotPicture, "", kNotPicture, nullptr, nullptr, kNotWritable, kOther},
};

// Compares whole items, so ".jp" does not match ".jpg". For ".targa" in ".tga .targa", the first
// item ends at the space at 4 and differs; five characters are dropped and the rest matches.
bool Lists(std::string_view extensions, std::string_view extension) {
  while (!extensions.empty()) {
    const std::size_t space = extensions.find(' ');
    if (extensions.substr(0, space) == extension) return true;
    // The last item has no space after it. Going on would add 1 to npos, giving 0, remove nothing
    // and loop forever.
    if (space == std::string_view::npos) break;
    extensions.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

std::vector<std::uint8_t> CarriedOverExif(const EncodeRequest& request, const Bitmap& written,
                                          ExifContainer container) {
  // Without a source file there is no block, and request.note keeps what it held.
  if (!IsRegularFile(request.exif_source)) return {};
  // The four-argument overload from exif_carry_over.h does the work; this one only unpacks the
  // request for it.
  CarriedExif carried =
      CarriedOverExif(request.exif_source, written, request.software_text, container);
  // Replaces any earlier text, also with an empty note. The request is const, but the string its
  // pointer names is not.
  if (request.note != nullptr) *request.note = std::move(carried.note);
  return std::move(carried.block);
}

// Takes any int, so callers need no range check: 26 has no row and ends at the last one. The
// reference points into the constant table and stays valid while the program runs.
const FileFormat& FormatOf(int code) {
  for (const FileFormat& format : kFormats)
    if (format.code == code) return format;
  return kFormats.back();
}

// The first row that lists the extension wins, so an extension should stand in one row only. The
// comparison is exact: the caller lower-cases, as LowerExtension does. An empty extension matches
// no item and gets the not-picture row.
const FileFormat& FormatWithExtension(std::string_view extension) {
  for (const FileFormat& format : kFormats)
    if (Lists(format.extensions, extension)) return format;
  return kFormats.back();
}

}  // namespace zelu
