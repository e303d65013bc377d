// The file-type table: one row per file-type code with its extensions, its reader, its
// writer and how a quality setting becomes its writer's parameter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/exif_carry_over.h"
#include "engine/formats/file_types.h"
#include "engine/formats/jpeg_load.h"

namespace zelu {

// Reads a whole file's bytes into a bitmap.
using PictureReader = bool (*)(std::span<const std::uint8_t> bytes, Bitmap& out);

// What a writer is given besides the 24-bit pixels.
struct EncodeRequest {
  int parameter;                   // as LevelToParameter or QualityToParameter give it
  const std::string& output_path;  // some formats take their variant from the extension
  const std::string& exif_source;  // whose EXIF block a JPEG output carries; empty for none
  const std::string& software_text;
  int x_dpi;  // 0 leaves the writer's own
  int y_dpi;
  std::string* note = nullptr;  // receives what the output had to leave out; may be null
};

// Reads a picture smaller than its full size when shrink chooses a scale below 8 eighths
// and the format can; always tells shrink the upright full size.
using ShrinkingReader = bool (*)(std::span<const std::uint8_t> bytes, JpegShrink& shrink,
                                 Bitmap& out);

// The EXIF block a container holds, as an APP1 payload; empty when none.
using ExifBlockReader = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t> bytes);

using PictureEncoder = bool (*)(const Bitmap& bitmap, const EncodeRequest& request,
                                std::vector<std::uint8_t>& out);

enum class FormatKind { kPicture, kRawPicture, kMovie, kNotPicture };

// How a quality level or a JPEG-style quality becomes the writer's parameter.
enum class ParameterKind { kQuality, kPngLevel, kTiffCompression, kLevelItself, kOther };

struct FileFormat {
  FileTypeCode code;
  std::string_view extensions;  // lower case, separated by spaces
  FormatKind kind;
  // Null where no reader exists; JPEG and RAW files take their own roads in the loader.
  PictureReader reader;
  PictureEncoder encoder;  // null where the format cannot be written
  // Offered as an output format. The encoder also serves WBMP, JPEG 2000 and DCX, which
  // only a conversion asks for by name.
  bool writable;
  ParameterKind parameter;
  ShrinkingReader shrinking_reader = nullptr;  // where the format can read small
  ExifBlockReader exif_block = nullptr;        // containers that are not JPEG or RAW
};

// The EXIF block an output of the request carries: the source's, brought up to date for
// the written bitmap; empty when there is no source or it holds none. What the container
// could not take goes to request.note.
std::vector<std::uint8_t> CarriedOverExif(const EncodeRequest& request, const Bitmap& written,
                                          ExifContainer container);

// The row of code; a code without one (26, or outside the table) gets kTypeNotPicture's.
const FileFormat& FormatOf(int code);
// The row listing extension (lower case, with its "."); kTypeNotPicture's when none does.
const FileFormat& FormatWithExtension(std::string_view extension);

}  // namespace zelu
