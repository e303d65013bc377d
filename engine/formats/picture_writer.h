// The picture writer: writes a bitmap in the format of the output file's extension,
// through a temporary file renamed over the target only when complete.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/file_types.h"

namespace zelu {

// A file to write and the format it is written in, decided once from its name.
struct OutputFile {
  std::string path;
  FileTypeCode type = kTypeNotPicture;

  static OutputFile Named(std::string path) {
    const FileTypeCode type = FileTypeOf(path);
    return {std::move(path), type};
  }
};

struct WriterSettings {
  // Put into the EXIF software text of carried-over JPEG blocks; pictures marked with it
  // are not turned upright again when loaded, so it must contain "www.".
  std::string software_text = "www.zelu-batch.example";
  int x_resolution = 0;  // 0 leaves the writer's own
  int y_resolution = 0;
  // Receives the message shown when a read-only output cannot be made writable.
  std::function<void(const std::string&)> show_message;
  // False when the output's name was found free or was given a serial number: a file that
  // another program puts there meanwhile is kept, and the write fails with name_taken.
  bool replace = true;
};

// What a write gives: success, or why it failed (the old file is then untouched).
struct WriteResult {
  bool ok = false;
  std::string reason;
  bool name_taken = false;  // refused because the name was taken and replace was false
  // What an encoded output had to leave out of its source (an EXIF block too large for a
  // JPEG); empty when nothing, and initialised so that failures need not name it.
  std::string note = {};
  explicit operator bool() const { return ok; }
};

// Encodes bitmap in output's format into out, as WritePicture would write it.
WriteResult EncodePicture(const Bitmap& bitmap, const OutputFile& output, int format_parameter,
                          const std::string& exif_source, const WriterSettings& settings,
                          std::vector<std::uint8_t>& out);

// Writes bitmap to output in its format; format_parameter as mapped by LevelToParameter
// or QualityToParameter; exif_source is the picture whose EXIF block a JPEG output
// carries (empty for none).
WriteResult WritePicture(const Bitmap& bitmap, const OutputFile& output, int format_parameter,
                         const std::string& exif_source, const WriterSettings& settings);
// As above, the format named by the path's extension.
WriteResult WritePicture(const Bitmap& bitmap, const std::string& output_path, int format_parameter,
                         const std::string& exif_source, const WriterSettings& settings);

// Writes a file made elsewhere (a lossless JPEG transform) by the same rules: through a
// temporary file, keeping an existing output's permissions, refusing one that cannot
// be made writable.
WriteResult WritePictureBytes(const std::string& output_path, std::span<const std::uint8_t> bytes,
                              const WriterSettings& settings);

}  // namespace zelu
