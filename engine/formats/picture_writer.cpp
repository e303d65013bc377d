#include "engine/formats/picture_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/error_text.h"
#include "engine/core/file_io.h"
#include "engine/core/translate.h"
#include "engine/formats/file_types.h"
#include "engine/formats/format_table.h"

namespace zelu {

namespace {

constexpr const char* kCannotReplace =
    TrLater("要保存的文件无法被覆盖，请检查目的文件的系统属性！\r\n\r\n出错文件：%s");
// Encodes a 24-bit bitmap by the output's file type; false for types that cannot be written.
bool Encode(const Bitmap& bitmap, const OutputFile& output, int parameter,
            const std::string& exif_source, const WriterSettings& settings,
            std::vector<std::uint8_t>& out, std::string& note) {
  const PictureEncoder encoder = FormatOf(output.type).encoder;
  if (encoder == nullptr) return false;
  return encoder(bitmap,
                 {parameter, output.path, exif_source, settings.software_text,
                  settings.x_resolution, settings.y_resolution, &note},
                 out);
}

struct Replacement {
  bool allowed = true;
  int mode = -1;  // permission bits for the new file; -1 for the default
};

// An existing output keeps its permission bits. One without write permission is replaced
// only when its permissions could be changed (we own it); the replacement is renamed in,
// so the old file never has to be made writable itself.
Replacement CheckReplacement(const std::string& output_path) {
  struct stat info {};
  if (::stat(output_path.c_str(), &info) != 0) return {};
  const auto mode = static_cast<mode_t>(info.st_mode & 07777);
  const bool read_only = (info.st_mode & S_IWUSR) == 0 || ::access(output_path.c_str(), W_OK) != 0;
  return {!read_only || ::chmod(output_path.c_str(), mode) == 0, static_cast<int>(mode)};
}

WriteResult Failed(std::string reason) { return {false, std::move(reason)}; }

// Why the temporary file could not be made, written or moved in.
WriteResult FileFailure(int error) {
  if (error == ENOENT) return Failed(Tr("the output folder does not exist"));
  return Failed(SystemErrorText(error));
}

WriteResult EncodeChecked(const Bitmap& bitmap, const OutputFile& output, int format_parameter,
                          const std::string& exif_source, const WriterSettings& settings,
                          std::vector<std::uint8_t>& out) {
  if (bitmap.empty()) return Failed(Tr("there is no picture to write"));
  Bitmap converted;
  if (bitmap.bits_per_pixel() != 24) {
    converted = bitmap.Clone();
    converted.ConvertTo24();
  }
  const Bitmap& pixels = bitmap.bits_per_pixel() == 24 ? bitmap : converted;
  std::string note;
  if (!Encode(pixels, output, format_parameter, exif_source, settings, out, note))
    return Failed(Tr("the picture cannot be stored in this format"));
  return {true, {}, false, std::move(note)};
}

}  // namespace

WriteResult EncodePicture(const Bitmap& bitmap, const OutputFile& output, int format_parameter,
                          const std::string& exif_source, const WriterSettings& settings,
                          std::vector<std::uint8_t>& out) {
  out.clear();
  // Out of memory or a refused size: nothing to write.
  try {
    return EncodeChecked(bitmap, output, format_parameter, exif_source, settings, out);
  } catch (const std::bad_alloc&) {
    return Failed(Tr("out of memory"));
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
}

WriteResult WritePictureBytes(const std::string& output_path, std::span<const std::uint8_t> bytes,
                              const WriterSettings& settings) {
  const Replacement replacement = CheckReplacement(output_path);
  if (!replacement.allowed) {
    if (settings.show_message)
      settings.show_message(Format(Tr(kCannotReplace), output_path.c_str()));
    return Failed(Tr("cannot replace the read-only file"));
  }
  AtomicFile file(output_path);
  if (!file.Open() || !file.Write(bytes) || !file.Commit(replacement.mode, settings.replace)) {
    const int error = errno;
    WriteResult failed = FileFailure(error);
    failed.name_taken = error == EEXIST && !settings.replace;
    return failed;
  }
  return {true, {}};
}

WriteResult WritePicture(const Bitmap& bitmap, const OutputFile& output, int format_parameter,
                         const std::string& exif_source, const WriterSettings& settings) {
  std::vector<std::uint8_t> bytes;
  const WriteResult encoded =
      EncodePicture(bitmap, output, format_parameter, exif_source, settings, bytes);
  return encoded ? WritePictureBytes(output.path, bytes, settings) : encoded;
}

WriteResult WritePicture(const Bitmap& bitmap, const std::string& output_path, int format_parameter,
                         const std::string& exif_source, const WriterSettings& settings) {
  return WritePicture(bitmap, OutputFile::Named(output_path), format_parameter, exif_source,
                      settings);
}

}  // namespace zelu
