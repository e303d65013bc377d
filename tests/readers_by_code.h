// The reader of each file-type code, called straight on a file's bytes: what the loader
// should run for a file of that code.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>

#include "decode_expect.h"
#include "engine/formats/bmp_codec.h"
#include "engine/formats/cel_codec.h"
#include "engine/formats/cut_codec.h"
#include "engine/formats/dcx_codec.h"
#include "engine/formats/file_types.h"
#include "engine/formats/gif_codec.h"
#include "engine/formats/heif_codec.h"
#include "engine/formats/icon_codec.h"
#include "engine/formats/jpeg2000_codec.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/jxl_codec.h"
#include "engine/formats/metafile_codec.h"
#include "engine/formats/pcx_codec.h"
#include "engine/formats/png_codec.h"
#include "engine/formats/pnm_codec.h"
#include "engine/formats/psd_codec.h"
#include "engine/formats/raw_reader.h"
#include "engine/formats/sgi_codec.h"
#include "engine/formats/targa_codec.h"
#include "engine/formats/tiff_codec.h"
#include "engine/formats/wbmp_codec.h"
#include "engine/formats/webp_codec.h"

namespace zelu {

inline bool DecodeJpegFile(std::span<const std::uint8_t> bytes, Bitmap& out) {
  return LoadJpegPicture(bytes, 1, out) != JpegRoute::kFailed;
}

inline bool DecodePngOnWhite(std::span<const std::uint8_t> bytes, Bitmap& out) {
  return DecodePng(bytes, out, false);
}

// LibRaw reads by file name: the bytes go through an in-memory file, whose path read
// gets; false when there is no such file.
template <typename Read>
bool ReadThroughMemoryFile(std::span<const std::uint8_t> bytes, Read read) {
  const int file = memfd_create("raw", 0);
  if (file < 0) return false;
  const bool written =
      write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool ok = written && read("/proc/self/fd/" + std::to_string(file));
  close(file);
  return ok;
}

inline bool DecodeRawFile(std::span<const std::uint8_t> bytes, Bitmap& out) {
  return ReadThroughMemoryFile(
      bytes, [&](const std::string& path) { return LoadRawPicture(out, path, 1); });
}

struct Reader {
  FileTypeCode code;
  DecodeFunction decode;
};

// Every reader once; the other RAW codes share kTypeRaw's.
inline constexpr Reader kReaders[] = {
    {kTypeJpeg, DecodeJpegFile}, {kTypePng, DecodePngOnWhite},    {kTypeGif, DecodeGif},
    {kTypeTiff, DecodeTiff},     {kTypeJpeg2000, DecodeJpeg2000}, {kTypeIcon, DecodeIcon},
    {kTypeCursor, DecodeIcon},   {kTypeBmp, DecodeBmp},           {kTypeTarga, DecodeTarga},
    {kTypePcx, DecodePcx},       {kTypeDcx, DecodeDcx},           {kTypePnm, DecodePnm},
    {kTypeWbmp, DecodeWbmp},     {kTypeSgi, DecodeSgi},           {kTypePsd, DecodePsd},
    {kTypeCut, DecodeCut},       {kTypeCel, DecodeCel},           {kTypeWmf, DecodeMetafile},
    {kTypeEmf, DecodeMetafile},  {kTypeRaw, DecodeRawFile},        {kTypeHeif, DecodeHeif},
    {kTypeAvif, DecodeHeif},     {kTypeWebp, DecodeWebp},          {kTypeJxl, DecodeJxl},
};

// The reader of code; null for codes no reader serves.
inline DecodeFunction ReaderOf(FileTypeCode code) {
  if (IsRawCode(code)) return DecodeRawFile;
  for (const Reader& reader : kReaders)
    if (reader.code == code) return reader.decode;
  return nullptr;
}

}  // namespace zelu
