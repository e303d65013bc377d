// The file-type table: one row per file-type code with its extensions, its reader, its
// writer and how a quality setting becomes its writer's parameter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap.h"
#include "formats/file_types.h"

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
};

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
};

// The row of code; a code without one (26, or outside the table) gets kTypeNotPicture's.
const FileFormat& FormatOf(int code);
// The row listing extension (lower case, with its "."); kTypeNotPicture's when none does.
const FileFormat& FormatWithExtension(std::string_view extension);

}  // namespace zelu
