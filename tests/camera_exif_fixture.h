// JPEG files with camera EXIF fields written by libexif, for the metadata tests.
#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fixtures/image_writers.h"
#include "test_support.h"

namespace zelu::test {

// Builds an EXIF block entry by entry, in Intel byte order.
class ExifBlockBuilder {
 public:
  ExifBlockBuilder() : data_(exif_data_new()) {
    exif_data_set_byte_order(data_, EXIF_BYTE_ORDER_INTEL);
  }
  ~ExifBlockBuilder() { exif_data_unref(data_); }
  // The builder owns one reference to data_ and gives it up in the destructor; a copy would give
  // up the same reference twice.
  ExifBlockBuilder(const ExifBlockBuilder&) = delete;
  ExifBlockBuilder& operator=(const ExifBlockBuilder&) = delete;

  ExifBlockBuilder& Ascii(ExifIfd ifd, ExifTag tag, const std::string& text) {
    // The closing zero counts as a component: "Zelu" is stored as 5 components in 5 bytes.
    unsigned char* p = Add(ifd, tag, EXIF_FORMAT_ASCII, text.size() + 1, text.size() + 1);
    std::memcpy(p, text.c_str(), text.size() + 1);
    return *this;
  }
  ExifBlockBuilder& Short(ExifIfd ifd, ExifTag tag, std::uint16_t value) {
    exif_set_short(Add(ifd, tag, EXIF_FORMAT_SHORT, 1, 2), kOrder, value);
    return *this;
  }
  ExifBlockBuilder& Long(ExifIfd ifd, ExifTag tag, std::uint32_t value) {
    exif_set_long(Add(ifd, tag, EXIF_FORMAT_LONG, 1, 4), kOrder, value);
    return *this;
  }
  ExifBlockBuilder& Rational(ExifIfd ifd, ExifTag tag, std::uint32_t numerator,
                             std::uint32_t denominator) {
    // One component, but 8 bytes: a 32-bit numerator followed by a 32-bit denominator.
    exif_set_rational(Add(ifd, tag, EXIF_FORMAT_RATIONAL, 1, 8), kOrder,
                      ExifRational{numerator, denominator});
    return *this;
  }
  ExifBlockBuilder& SRational(ExifIfd ifd, ExifTag tag, std::int32_t numerator,
                              std::int32_t denominator) {
    exif_set_srational(Add(ifd, tag, EXIF_FORMAT_SRATIONAL, 1, 8), kOrder,
                       ExifSRational{numerator, denominator});
    return *this;
  }

  // libexif allocates the buffer and leaves it to the caller, so it is copied and then freed. The
  // block begins with the six-byte Exif marker that a JPEG segment carries; a container that wants
  // the bare TIFF data has to skip it.
  fixtures::Bytes Save() const {
    unsigned char* buffer = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data_, &buffer, &size);
    fixtures::Bytes block(buffer, buffer + size);
    std::free(buffer);
    return block;
  }

 private:
  // Must equal the order set in the constructor, because the setters write straight into an
  // entry's bytes and libexif later reads them in the block's order.
  static constexpr ExifByteOrder kOrder = EXIF_BYTE_ORDER_INTEL;

  // Returns the zeroed bytes of a new entry for the caller to fill. size must be components times
  // the byte size of format, since libexif takes both as given.
  unsigned char* Add(ExifIfd ifd, ExifTag tag, ExifFormat format, std::size_t components,
                     std::size_t size) {
    ExifEntry* entry = exif_entry_new();
    entry->tag = tag;
    entry->format = format;
    entry->components = components;
    entry->size = static_cast<unsigned int>(size);
    // The entry frees its data with the default allocator, which is free().
    entry->data = static_cast<unsigned char*>(std::calloc(size, 1));
    exif_content_add_entry(data_->ifd[ifd], entry);
    // The content took a reference of its own, so the entry and the returned pointer live on with
    // data_.
    exif_entry_unref(entry);
    return entry->data;
  }

  ExifData* data_;
};

// A grey JPEG of width x height carrying block (no APP1 segment when it is empty).
inline void WriteJpegWithExif(const std::string& path, int width, int height,
                              const fixtures::Bytes& block) {
  fixtures::JpegOptions options;
  options.exif = block;
  // One grey sample per pixel; the cast makes the product a size_t before it can overflow an int.
  const fixtures::Bytes samples(static_cast<std::size_t>(width) * height, 128);
  const fixtures::Bytes jpeg = fixtures::WriteJpeg(width, height, 1, samples, options);
  WriteBytes(path, std::string(jpeg.begin(), jpeg.end()));
}

}  // namespace zelu::test
