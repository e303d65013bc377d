/*
 * Fetches the raw EXIF block of a picture file, through the JPEG header reader for JPEGs and
 * through the format table's block reader for other types.
 */
#include "engine/formats/picture_exif.h"

#include "engine/core/mapped_file.h"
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
  if (reader == nullptr) return false;
  MappedFile file;
  if (!file.Open(path)) return false;
  block = reader(file.bytes());
  // Asked only after the reader has run, because a file that shrank meanwhile may have yielded a
  // wrong block.
  if (!file.CutShort()) return true;
  block.clear();
  return false;
}

}  // namespace zelu
