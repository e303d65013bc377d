/*
 * Parses an EXIF block with libexif to learn how a JPEG has to be turned, and turns the decoded
 * bitmap. The three functions that take an APP1 payload each parse it afresh and keep nothing
 * between calls. Orientation travels in steps: ReadExifOrientationFields fills the fields,
 * UprightOrientation weighs them against the frame size, and its answer, 1 for no turn, goes to
 * TurnUpright.
 */
#include "engine/formats/exif_orientation.h"

#include <libexif/exif-data.h>

#include <memory>

#include "engine/imaging/quarter_turns.h"

namespace zelu {

namespace {

// ExifData is reference counted; dropping the one reference exif_data_new gave frees it on each
// return path.
struct ExifDataUnref {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

ExifDataPtr LoadExif(std::span<const std::uint8_t> app1) {
  ExifDataPtr data(exif_data_new());
  if (!data) return nullptr;
  // Read what is there: no mandatory tags made up, no entries dropped.
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
  // The load reports no error, so a block libexif cannot parse still gives a non-null result.
  // Callers tell by CountEntries or by the thumbnail fields.
  exif_data_load_data(data.get(), app1.data(), static_cast<unsigned int>(app1.size()));
  return data;
}

int CountEntries(ExifData* data) {
  int count = 0;
  for (ExifContent* content : data->ifd) count += static_cast<int>(content->count);
  return count;
}

// A SHORT or LONG entry's first value; fallback when missing or malformed.
int IntegerEntry(ExifData* data, ExifIfd ifd, ExifTag tag, int fallback) {
  ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  if (entry == nullptr || entry->data == nullptr || entry->components < 1) return fallback;
  // libexif keeps entry values in the block's own byte order: the bytes 06 00 are 6 in a
  // little-endian block, but would read as 1536 in the other order.
  const ExifByteOrder order = exif_data_get_byte_order(data);
  if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2)
    return exif_get_short(entry->data, order);
  if (entry->format == EXIF_FORMAT_LONG && entry->size >= 4) {
    const ExifLong value = exif_get_long(entry->data, order);
    // A LONG above the int range would turn negative in the cast.
    return value > 0x7FFFFFFF ? fallback : static_cast<int>(value);
  }
  return fallback;
}

std::string TextEntry(ExifData* data, ExifIfd ifd, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  if (entry == nullptr || entry->data == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(entry->data), entry->size);
  // The value may lack a terminator or be padded with zeros. Without a zero, find gives npos and
  // substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace

bool ReadExifOrientationFields(std::span<const std::uint8_t> app1, ExifOrientationFields& fields) {
  // Cleared first, so that a false return leaves defaults and not the values of an earlier
  // picture.
  fields = {};
  ExifDataPtr data = LoadExif(app1);
  if (!data || CountEntries(data.get()) == 0) return false;
  fields.orientation = IntegerEntry(data.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION, 1);
  fields.image_width = IntegerEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, 0);
  fields.image_height = IntegerEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, 0);
  fields.software = TextEntry(data.get(), EXIF_IFD_0, EXIF_TAG_SOFTWARE);
  return true;
}

bool HasReadableExif(std::span<const std::uint8_t> app1) {
  if (app1.empty()) return false;
  ExifDataPtr data = LoadExif(app1);
  return data && CountEntries(data.get()) > 0;
}

int UprightOrientation(const ExifOrientationFields& fields, int frame_width, int frame_height) {
  const int o = fields.orientation;
  if (o != 3 && o != 6 && o != 8) return 1;
  // The frame size is the one before any turn. With EXIF 4000x3000 and orientation 6, a 4000x3000
  // frame gives 6, while a 3000x4000 frame was already turned and gives 1. Missing sizes are 0 and
  // match no real frame.
  if (fields.image_width != frame_width || fields.image_height != frame_height) return 1;
  if (fields.software.find("www.") != std::string::npos) return 1;
  return o;
}

std::vector<std::uint8_t> ExifThumbnail(std::span<const std::uint8_t> app1) {
  const ExifDataPtr data = LoadExif(app1);
  if (!data || data->data == nullptr || data->size == 0) return {};
  // Copied out, because libexif's buffer goes away with data on return.
  return {data->data, data->data + data->size};
}

void TurnUpright(Bitmap& bitmap, int orientation) {
  switch (orientation) {
    case 3:
      Rotate180(bitmap);
      break;
    case 6:
      RotateRight90(bitmap);
      break;
    case 8:
      RotateLeft90(bitmap);
      break;
    default:
      break;
  }
}

}  // namespace zelu
