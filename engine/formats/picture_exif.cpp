#include "engine/formats/picture_exif.h"

#include "engine/core/file_io.h"
#include "engine/formats/format_table.h"
#include "engine/formats/jpeg_codec.h"

namespace zelu {

bool HoldsExifBlock(FileTypeCode code) {
  return code == kTypeJpeg || FormatOf(code).exif_block != nullptr;
}

bool ReadExifBlock(const std::string& path, std::vector<std::uint8_t>& block) {
  block.clear();
  const FileTypeCode code = FileTypeOf(path);
  if (code == kTypeJpeg) {
    JpegHeader header;
    if (!ReadJpegHeaderFromFile(path, header)) return false;
    block.assign(header.exif.begin(), header.exif.end());
    return true;
  }
  const ExifBlockReader reader = FormatOf(code).exif_block;
  if (reader == nullptr || !IsRegularFile(path)) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  block = reader(bytes);
  return true;
}

}  // namespace zelu
