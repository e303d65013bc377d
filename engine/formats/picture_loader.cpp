/*
 * Loads picture files of the supported types and answers questions about their size and metadata.
 * Both loading functions go through Load, which empties the bitmap, lets Read choose and run the
 * decoder, flattens the result onto white and turns errors into a reason text. An empty text and a
 * filled bitmap go together, as do a failure text and an empty bitmap.
 */
#include "engine/formats/picture_loader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <vector>

#include "engine/core/error_text.h"
#include "engine/core/mapped_file.h"
#include "engine/core/memory_budget.h"
#include "engine/core/pixel_limit.h"
#include "engine/core/translate.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/file_types.h"
#include "engine/formats/format_table.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/picture_exif.h"
#include "engine/formats/raw_reader.h"
#include "engine/imaging/alpha_flatten.h"

namespace zelu {

namespace {

// Reads the file into bitmap; an empty text on success, else why it failed.
std::string Read(Bitmap& bitmap, const std::string& path, FileTypeCode code, int size_mode,
                 JpegShrink* shrink) {
  // Only regular files: a FIFO or device named like a picture would block or never end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return SystemErrorText(errno);
  if (!S_ISREG(st.st_mode)) return Tr("not a regular file");
  const FileFormat& format = FormatOf(code);
  // RAW and JPEG files have their own routes below, so only the other types need a table reader,
  // which is called there without a further test.
  if (!IsRawCode(code) && code != kTypeJpeg && format.reader == nullptr)
    return Tr("unsupported format");
  // These two calls discard refusals noted earlier, so that one found after decoding is not blamed
  // on the wrong file.
  TakePixelLimitRefusal();
  TakeMemoryRefusal();
  const ReadingReservation reservation;
  bool ok;
  if (IsRawCode(code)) {
    ok = LoadRawPicture(bitmap, path, size_mode);
  } else {
    MappedFile file;
    if (!file.Open(path)) return SystemErrorText(errno);
    const std::span<const std::uint8_t> bytes = file.bytes();
    if (code == kTypeJpeg)
      ok = LoadJpegPicture(bytes, size_mode, bitmap, shrink) != JpegRoute::kFailed;
    else if (shrink != nullptr && format.shrinking_reader != nullptr)
      ok = format.shrinking_reader(bytes, *shrink, bitmap);
    else
      ok = format.reader(bytes, bitmap);
    // Comes before ok is looked at, since a decoder may report success on data that was cut short.
    if (file.CutShort()) return Tr("the file was cut short while it was read");
  }
  // The refusal is taken even when ok is true, but counts only if the reading failed.
  if (TakePixelLimitRefusal() && !ok) return Tr("larger than the pixel limit");
  if (!ok || bitmap.empty())
    return Tr("damaged file, or a kind of this format that cannot be read");
  return {};
}

// A null shrink means no scaling to a wanted size, and reason may be null.
bool Load(Bitmap& bitmap, const std::string& path, int size_mode, JpegShrink* shrink,
          std::string* reason) {
  const FileTypeCode code = FileTypeOf(path);
  bitmap.Reset(0, 0);
  std::string failure;
  try {
    failure = Read(bitmap, path, code, size_mode, shrink);
    // Inside the try, so that an exception here also ends as a failure text and an empty bitmap.
    if (failure.empty()) FlattenOntoWhite(bitmap);
  } catch (const std::bad_alloc&) {
    failure = Tr("out of memory");
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // A need over the memory budget is the cause, whatever the reader made of its refusal.
  if (const std::int64_t need = TakeMemoryRefusal(); need > 0 && !failure.empty())
    failure = MemoryRefusalText(need);
  // A decoder may have failed or thrown with part of the picture already stored.
  if (!failure.empty()) bitmap.Reset(0, 0);
  if (reason) *reason = failure;
  return failure.empty();
}

}  // namespace

bool LoadPicture(Bitmap& bitmap, const std::string& path, int size_mode, std::string* reason) {
  return Load(bitmap, path, size_mode, nullptr, reason);
}

bool LoadPictureShrunk(Bitmap& bitmap, const std::string& path, JpegShrink& shrink,
                       std::string* reason) {
  // Cleared first so that a size from an earlier call cannot outlive a failed load.
  shrink.full_size = {};
  const FileTypeCode code = FileTypeOf(path);
  // The same cases in which Read makes use of shrink.
  const bool can_shrink = code == kTypeJpeg || FormatOf(code).shrinking_reader != nullptr;
  const bool ok = Load(bitmap, path, 1, can_shrink ? &shrink : nullptr, reason);
  // Nothing was scaled for these types, so the loaded size is the full size.
  if (!can_shrink) shrink.full_size = {bitmap.width(), bitmap.height()};
  return ok;
}

bool PictureSize(const std::string& path, int* width, int* height) {
  const FileTypeCode code = FileTypeOf(path);
  if (code == kTypeSwf) return false;
  if (code == kTypeJpeg) {
    JpegHeader header;
    if (!ReadJpegHeaderFromFile(path, header)) return false;
    *width = header.width;
    *height = header.height;
    return true;
  }
  Bitmap picture;
  // This decodes the whole picture, so asking the size costs as much as loading it. On failure
  // width and height stay untouched.
  if (!LoadPicture(picture, path, 1)) return false;
  *width = picture.width();
  *height = picture.height();
  return true;
}

bool HasExif(const std::string& path) {
  const FileTypeCode code = FileTypeOf(path);
  if (IsRawCode(code)) {
    RawIdentity identity;
    return IdentifyRaw(path, identity);
  }
  std::vector<std::uint8_t> block;
  // ReadExifBlock also succeeds with an empty block when the file has none, so the content still
  // has to be tested.
  return HoldsExifBlock(code) && ReadExifBlock(path, block) && HasReadableExif(block);
}

}  // namespace zelu
