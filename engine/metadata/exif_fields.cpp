/*
 * Turns an EXIF block into a plain struct of camera fields through libexif. A reader object loads
 * the payload once, keeps its byte order and then answers lookups by tag, giving empty text or 0
 * for what it cannot find. Reading from a path fetches the block first and passes it to the same
 * extraction.
 */
#include "engine/metadata/exif_fields.h"

#include <libexif/exif-data.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/text_encoding.h"
#include "engine/formats/picture_exif.h"

namespace zelu {

namespace {

// libexif data is reference-counted: this drops the one reference exif_data_new gave, and the last
// reference frees the entries too.
struct ExifDataUnref {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

class ExifReader {
 public:
  explicit ExifReader(std::span<const std::uint8_t> app1) : data_(exif_data_new()) {
    // When the allocation fails data_ stays null; Find then returns nullptr for each tag, so
    // lookups give empty text or 0.
    if (!data_) return;
    // Read what is there: no mandatory tags made up, no entries dropped.
    exif_data_unset_option(data_.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // Both options act while the block is being loaded, so they have to be cleared before
    // exif_data_load_data.
    exif_data_unset_option(data_.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    if (!app1.empty())
      exif_data_load_data(data_.get(), app1.data(), static_cast<unsigned int>(app1.size()));
    // Numbers stay in the block's own byte order, which is known only after the load; Number needs
    // it for decoding.
    order_ = exif_data_get_byte_order(data_.get());
  }

  // An ASCII entry up to its first NUL; text in an older Chinese code page is decoded.
  std::string Text(ExifTag tag) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr) return {};
    // The entry's data is counted and need not end in NUL, so the string is built from its size.
    std::string text(reinterpret_cast<const char*>(entry->data), entry->size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return IsValidUtf8(text) ? text : Gb18030ToUtf8(text);
  }

  // The first value of a numeric entry of any format; 0 when missing or malformed.
  double Number(ExifTag tag) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr || entry->components < 1) return 0;
    const unsigned char* p = entry->data;
    const unsigned int size = entry->size;
    // Each case checks that the entry is long enough for one value before decoding it, so a
    // truncated entry gives 0 and not a read past its end.
    switch (entry->format) {
      case EXIF_FORMAT_BYTE:
        return size >= 1 ? p[0] : 0;
      case EXIF_FORMAT_SBYTE:
        return size >= 1 ? static_cast<signed char>(p[0]) : 0;
      case EXIF_FORMAT_SHORT:
        return size >= 2 ? exif_get_short(p, order_) : 0;
      case EXIF_FORMAT_SSHORT:
        return size >= 2 ? exif_get_sshort(p, order_) : 0;
      case EXIF_FORMAT_LONG:
        return size >= 4 ? exif_get_long(p, order_) : 0;
      case EXIF_FORMAT_SLONG:
        return size >= 4 ? exif_get_slong(p, order_) : 0;
      case EXIF_FORMAT_RATIONAL: {
        if (size < 8) return 0;
        const ExifRational r = exif_get_rational(p, order_);
        // A stored 1/250 becomes 0.004; a zero denominator gives 0 instead of infinity or NaN.
        return r.denominator == 0 ? 0 : static_cast<double>(r.numerator) / r.denominator;
      }
      case EXIF_FORMAT_SRATIONAL: {
        if (size < 8) return 0;
        const ExifSRational r = exif_get_srational(p, order_);
        return r.denominator == 0 ? 0 : static_cast<double>(r.numerator) / r.denominator;
      }
      default:
        return 0;
    }
  }

 private:
  // Searches the directories in libexif's order, main image before thumbnail, and returns the
  // first entry that has data. The entry still belongs to data_ and must not outlive the reader.
  const ExifEntry* Find(ExifTag tag) const {
    if (!data_) return nullptr;
    for (ExifContent* content : data_->ifd) {
      const ExifEntry* entry = exif_content_get_entry(content, tag);
      if (entry != nullptr && entry->data != nullptr) return entry;
    }
    return nullptr;
  }

  ExifDataPtr data_;
  ExifByteOrder order_ = EXIF_BYTE_ORDER_INTEL;
};

// Converting a double beyond int's range is undefined behaviour, so NaN and magnitudes from 2e9 up
// become 0. Fractions are cut toward zero.
int WholeNumber(double value) {
  return std::isfinite(value) && std::fabs(value) < 2e9 ? static_cast<int>(value) : 0;
}

}  // namespace

CameraExifFields ReadExifFields(std::span<const std::uint8_t> app1) {
  const ExifReader exif(app1);
  CameraExifFields fields;
  fields.make = exif.Text(EXIF_TAG_MAKE);
  fields.model = exif.Text(EXIF_TAG_MODEL);
  fields.date_time = exif.Text(EXIF_TAG_DATE_TIME);
  fields.date_time_original = exif.Text(EXIF_TAG_DATE_TIME_ORIGINAL);
  fields.exposure_time = exif.Number(EXIF_TAG_EXPOSURE_TIME);
  fields.exposure_bias = exif.Number(EXIF_TAG_EXPOSURE_BIAS_VALUE);
  fields.exposure_program = WholeNumber(exif.Number(EXIF_TAG_EXPOSURE_PROGRAM));
  fields.f_number = exif.Number(EXIF_TAG_FNUMBER);
  fields.aperture_value = exif.Number(EXIF_TAG_APERTURE_VALUE);
  fields.max_aperture_value = exif.Number(EXIF_TAG_MAX_APERTURE_VALUE);
  fields.shutter_speed_value = exif.Number(EXIF_TAG_SHUTTER_SPEED_VALUE);
  fields.focal_length = exif.Number(EXIF_TAG_FOCAL_LENGTH);
  fields.flash = WholeNumber(exif.Number(EXIF_TAG_FLASH));
  fields.iso_speed = WholeNumber(exif.Number(EXIF_TAG_ISO_SPEED_RATINGS));
  fields.subject_distance = exif.Number(EXIF_TAG_SUBJECT_DISTANCE);
  return fields;
}

bool ReadPictureExifFields(const std::string& path, CameraExifFields& fields) {
  std::vector<std::uint8_t> block;
  const bool read = ReadExifBlock(path, block);
  // Assigned even after a failed read, so nothing from an earlier use of fields survives; only the
  // return value tells a failed read from a picture without these tags.
  fields = ReadExifFields(block);
  return read;
}

}  // namespace zelu
