/*
 * Picks a decoder by the file's extension, runs it over the mapped bytes and clears the bitmap on
 * failure. Other extensions go to the general picture loader.
 */
#include "engine/operations/watermark/stamp_loader.h"

#include <cstdint>
#include <span>

#include "engine/core/mapped_file.h"
#include "engine/formats/bmp_codec.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/png_codec.h"
#include "engine/formats/psd_codec.h"

namespace zelu {

namespace {

// Asks the file itself whether it has alpha, and gives the PNG decoder the two-argument form that
// the decode pointer below needs.
bool DecodePngStamp(std::span<const std::uint8_t> bytes, Bitmap& stamp) {
  return DecodePng(bytes, stamp, PngHasAlpha(bytes));
}

}  // namespace

bool LoadStampPicture(const std::string& path, Bitmap& stamp) {
  stamp.Clear();
  const std::string extension = LowerExtension(path);
  bool (*decode)(std::span<const std::uint8_t>, Bitmap&) = nullptr;
  if (extension == ".bmp" || extension == ".dib" || extension == ".rle")
    decode = DecodeBmp;
  else if (extension == ".png")
    decode = DecodePngStamp;
  else if (extension == ".psd" || extension == ".pdd")
    decode = DecodePsd;
  else
    return LoadPicture(stamp, path, 1);

  MappedFile file;
  // A successful decode is not enough: an empty bitmap or a file reported as cut short fails too.
  if (!file.Open(path) || !decode(file.bytes(), stamp) || stamp.empty() || file.CutShort()) {
    stamp.Clear();
    return false;
  }
  return true;
}

std::string StampMaskPath(const std::string& stamp_path) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0.
  const std::size_t name_start = stamp_path.rfind('/') + 1;  // 0 when there is no folder
  const std::size_t dot = stamp_path.rfind('.');
  // A dot in a folder name is no extension: "a.b/logo" gives "a.b/logo_mask.jpg".
  const std::size_t stem_end =
      dot == std::string::npos || dot < name_start ? stamp_path.size() : dot;
  return stamp_path.substr(0, stem_end) + "_mask.jpg";
}

}  // namespace zelu
