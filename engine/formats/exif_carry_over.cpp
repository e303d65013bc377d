/*
 * Copies a source picture's EXIF block to an output while correcting the entries that describe the
 * pixels. CarriedOverExif reads the block and works out the orientation; CarriedOverExifBlock
 * loads the block into libexif, edits it through ExifEditor, swaps the thumbnail and serialises
 * the result with Saved. These steps share the ExifData tree and its ExifMem allocator: the tree
 * must be loaded before the editor is built, and the edits done before saving. When updating the
 * main entries fails, the block is left out instead of going out half-updated.
 */
#include "engine/formats/exif_carry_over.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <span>

#include <webp/decode.h>

#include "engine/core/file_io.h"
#include "engine/core/rounding.h"
#include "engine/core/translate.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/file_types.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_writer.h"
#include "engine/formats/picture_exif.h"
#include "engine/imaging/resize_bilinear.h"

namespace zelu {

namespace {

constexpr int kThumbnailSide = 160;
constexpr int kThumbnailQuality = 75;
// A JPEG marker segment holds 65535 bytes including its 2-byte length.
constexpr std::size_t kMaxApp1Payload = 65533;
// libexif reads no more of a block than this, "Exif\0\0" included; the entries past it are
// lost.
constexpr std::size_t kLibexifReadBytes = 65534;

struct MemDeleter {
  void operator()(ExifMem* mem) const { exif_mem_unref(mem); }
};
struct DataDeleter {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

// Edits entries of one EXIF block; every allocation goes through the block's allocator.
class ExifEditor {
 public:
  // Reads the byte order once, so the block must be loaded before the editor is made; otherwise
  // numbers could be written in the wrong order.
  ExifEditor(ExifData* data, ExifMem* mem)
      : data_(data), mem_(mem), order_(exif_data_get_byte_order(data)) {}

  // Replaces the entry of tag in ifd, or adds it.
  bool Put(ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned long components,
           std::span<const std::uint8_t> bytes) {
    ExifContent* content = data_->ifd[ifd];
    // The old entry goes first so that the new one does not end up beside it. If an allocation
    // below fails it is already lost, which is why callers give up the block or the thumbnail on
    // false.
    if (ExifEntry* old = exif_content_get_entry(content, tag))
      exif_content_remove_entry(content, old);
    ExifEntry* entry = exif_entry_new_mem(mem_);
    if (entry == nullptr) return false;
    // libexif frees an entry's data with the entry's allocator, so the bytes are copied into
    // memory from it.
    auto* copy = static_cast<unsigned char*>(exif_mem_alloc(mem_, bytes.size()));
    if (copy == nullptr) {
      exif_entry_unref(entry);
      return false;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    entry->tag = tag;
    entry->format = format;
    entry->components = components;
    entry->data = copy;
    entry->size = static_cast<unsigned int>(bytes.size());
    exif_content_add_entry(content, entry);
    exif_entry_unref(entry);  // the content holds it now
    return true;
  }

  bool PutAscii(ExifIfd ifd, ExifTag tag, const std::string& text) {
    // The closing zero is part of the value and is counted: "abc" gives 4 components.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return Put(ifd, tag, EXIF_FORMAT_ASCII, bytes.size(), bytes);
  }

  bool PutShort(ExifIfd ifd, ExifTag tag, std::uint16_t value) {
    std::uint8_t bytes[2];
    exif_set_short(bytes, order_, value);
    return Put(ifd, tag, EXIF_FORMAT_SHORT, 1, bytes);
  }

  bool PutLong(ExifIfd ifd, ExifTag tag, std::uint32_t value) {
    std::uint8_t bytes[4];
    exif_set_long(bytes, order_, value);
    return Put(ifd, tag, EXIF_FORMAT_LONG, 1, bytes);
  }

  bool PutRational(ExifIfd ifd, ExifTag tag, std::uint32_t numerator, std::uint32_t denominator) {
    std::uint8_t bytes[8];
    exif_set_rational(bytes, order_, ExifRational{numerator, denominator});
    return Put(ifd, tag, EXIF_FORMAT_RATIONAL, 1, bytes);
  }

  bool Has(ExifIfd ifd, ExifTag tag) const {
    return exif_content_get_entry(data_->ifd[ifd], tag) != nullptr;
  }

  // Drops the thumbnail and the directory that describes it.
  void RemoveThumbnail() {
    // The count falls with each removal, so taking entry 0 repeatedly empties the directory.
    ExifContent* content = data_->ifd[EXIF_IFD_1];
    while (content->count > 0) exif_content_remove_entry(content, content->entries[0]);
    // The pointer and size are reset after the free, so a second call, as after a failed
    // SetThumbnail, finds nothing to free.
    if (data_->data != nullptr) exif_mem_free(mem_, data_->data);
    data_->data = nullptr;
    data_->size = 0;
  }

  // A baseline JPEG thumbnail; the offsets to it are added when the block is saved.
  bool SetThumbnail(const std::vector<std::uint8_t>& jpeg) {
    RemoveThumbnail();
    auto* copy = static_cast<unsigned char*>(exif_mem_alloc(mem_, jpeg.size()));
    // On failure here or in the entries below, the caller runs RemoveThumbnail, which clears what
    // was already set.
    if (copy == nullptr) return false;
    std::memcpy(copy, jpeg.data(), jpeg.size());
    data_->data = copy;
    data_->size = static_cast<unsigned int>(jpeg.size());
    return PutShort(EXIF_IFD_1, EXIF_TAG_COMPRESSION, 6) &&  // JPEG
           PutRational(EXIF_IFD_1, EXIF_TAG_X_RESOLUTION, 72, 1) &&
           PutRational(EXIF_IFD_1, EXIF_TAG_Y_RESOLUTION, 72, 1) &&
           PutShort(EXIF_IFD_1, EXIF_TAG_RESOLUTION_UNIT, 2);  // inches
  }

 private:
  ExifData* data_;
  ExifMem* mem_;
  ExifByteOrder order_;
};

bool MakeThumbnail(const Bitmap& written, std::vector<std::uint8_t>& jpeg) {
  const ThumbnailSize size = ExifThumbnailSize(written.width(), written.height());
  Bitmap thumbnail;
  ResizeBilinear(thumbnail, written, size.width, size.height);
  JpegOptions options;
  options.quality = kThumbnailQuality;
  return EncodeJpeg(thumbnail, options, jpeg);
}

// The save allocates its buffer with the block's allocator, so the bytes are copied out and the
// buffer is freed there. A save that gives no buffer yields an empty vector.
std::vector<std::uint8_t> Saved(ExifData* data, ExifMem* mem) {
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &bytes, &size);
  std::vector<std::uint8_t> saved;
  if (bytes != nullptr) saved.assign(bytes, bytes + size);
  exif_mem_free(mem, bytes);
  return saved;
}

}  // namespace

// The longer side decides the scale: 4000 x 3000 becomes 160 x 120, and 10000 x 10 would round to
// height 0 but is held at 1.
ThumbnailSize ExifThumbnailSize(int width, int height) {
  // The shorter side scaled as the longer one goes to 160, at least 1.
  const auto shorter = [](int side, int longer) {
    return std::max(
        1, static_cast<int>(RoundHalfEvenDiv(std::int64_t{kThumbnailSide} * side, longer)));
  };
  if (height >= width && height > kThumbnailSide) return {shorter(width, height), kThumbnailSide};
  if (width > height && width > kThumbnailSide) return {kThumbnailSide, shorter(height, width)};
  return {width, height};
}

int OutputOrientation(const std::string& source_path, std::span<const std::uint8_t> block) {
  ExifOrientationFields fields;
  // No readable tag, or a value outside EXIF's 1 to 8, counts as upright.
  if (!ReadExifOrientationFields(block, fields) || fields.orientation < 1 ||
      fields.orientation > 8)
    return 1;
  // The stored frame size, for the sources the loader stands upright by their EXIF tag;
  // the others are turned by their own means and come out upright.
  int width = 0, height = 0;
  const FileTypeCode type = FileTypeOf(source_path);
  if (type == kTypeJpeg) {
    JpegHeader header;
    if (!ReadJpegHeaderFromFile(source_path, header)) return 1;
    width = header.width;
    height = header.height;
  } else if (type == kTypeWebp) {
    // The frame size is in the first chunks: no need to read a large file again.
    constexpr std::size_t kWebpHeaderBytes = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    WebPBitstreamFeatures features;
    if (!ReadFileStart(source_path, kWebpHeaderBytes, bytes) ||
        WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
      return 1;
    width = features.width;
    height = features.height;
  } else {
    return 1;
  }
  // A result of 1 means the pixels were left as stored, so the tag must travel along. Otherwise
  // they were already turned, and repeating a tag of 6, say, would make a viewer turn them twice.
  return UprightOrientation(fields, width, height) == 1 ? fields.orientation : 1;
}

CarriedExif CarriedOverExif(const std::string& source_path, const Bitmap& written,
                            const std::string& software_text, ExifContainer container) {
  std::vector<std::uint8_t> block;
  ReadExifBlock(source_path, block);
  return CarriedOverExifBlock(block, written, software_text, OutputOrientation(source_path, block),
                              container);
}

CarriedExif CarriedOverExifBlock(std::span<const std::uint8_t> block, const Bitmap& written,
                                 const std::string& software_text, int orientation,
                                 ExifContainer container) {
  // libexif takes sizes as unsigned int, so a larger block could not be handed over without
  // truncating its length.
  if (block.empty() || block.size() > std::numeric_limits<unsigned int>::max()) return {};
  CarriedExif carried;
  // Set before loading, so the note also reaches the caller when no entry could be read.
  if (block.size() > kLibexifReadBytes)
    carried.note = Format(Tr("EXIF cut: only the first %zu of its %zu bytes could be read"),
                          kLibexifReadBytes, block.size());
  std::unique_ptr<ExifMem, MemDeleter> mem(exif_mem_new_default());
  if (!mem) return {};
  std::unique_ptr<ExifData, DataDeleter> data(exif_data_new_mem(mem.get()));
  if (!data) return {};
  // Keep every entry as the camera wrote it, known to libexif or not.
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  // The two options act while the block is parsed, so they have to be cleared before this call.
  exif_data_load_data(data.get(), block.data(), static_cast<unsigned int>(block.size()));
  bool any_entry = false;
  // A block that parses to no entries is not edited; otherwise the output would get an EXIF block
  // made up of nothing but the new ones.
  for (ExifContent* content : data->ifd) any_entry = any_entry || content->count > 0;
  if (!any_entry) return carried;

  ExifEditor editor(data.get(), mem.get());
  const auto width = static_cast<std::uint32_t>(written.width());
  const auto height = static_cast<std::uint32_t>(written.height());
  bool ok = editor.PutAscii(EXIF_IFD_0, EXIF_TAG_SOFTWARE, software_text) &&
            editor.PutShort(EXIF_IFD_0, EXIF_TAG_ORIENTATION,
                            static_cast<std::uint16_t>(orientation)) &&
            editor.PutLong(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, width) &&
            editor.PutLong(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, height);
  // The sizes in IFD 0 are updated where the source has them, but not added where it does not.
  if (ok && editor.Has(EXIF_IFD_0, EXIF_TAG_IMAGE_WIDTH))
    ok = editor.PutLong(EXIF_IFD_0, EXIF_TAG_IMAGE_WIDTH, width);
  if (ok && editor.Has(EXIF_IFD_0, EXIF_TAG_IMAGE_LENGTH))
    ok = editor.PutLong(EXIF_IFD_0, EXIF_TAG_IMAGE_LENGTH, height);
  if (!ok) return {};

  // The old thumbnail shows the picture before this run; without a new one, none.
  std::vector<std::uint8_t> thumbnail;
  if (!MakeThumbnail(written, thumbnail) || !editor.SetThumbnail(thumbnail))
    editor.RemoveThumbnail();
  carried.block = Saved(data.get(), mem.get());
  // The thumbnail is the part that can be spared: it is removed and the block saved again before
  // giving up. A block of 65533 bytes just fits, as the 2-byte length makes it 65535.
  if (container == ExifContainer::kJpegSegment && carried.block.size() > kMaxApp1Payload) {
    if (data->data != nullptr) {
      editor.RemoveThumbnail();
      carried.block = Saved(data.get(), mem.get());
    }
    if (carried.block.size() > kMaxApp1Payload)
      return {{},
              Format(Tr("EXIF left out: its %zu bytes are more than a JPEG file can hold (%zu)"),
                     carried.block.size(), kMaxApp1Payload)};
  }
  return carried;
}

}  // namespace zelu
