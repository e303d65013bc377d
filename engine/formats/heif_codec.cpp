#include "engine/formats/heif_codec.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/memory_budget.h"
#include "engine/core/pixel_limit.h"
#include "engine/formats/exif_signature.h"
#include "engine/formats/heif_grid.h"
#include "engine/formats/heif_handles.h"
#include "engine/formats/rgb_rows.h"
#include "engine/formats/shrink_target.h"

namespace zelu {

namespace {

struct OptionsDeleter {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The file's context and its primary image; the bytes must outlive both.
struct Primary {
  HeifContext context;
  HeifHandle handle;
};

// Bytes a decode of this many pixels takes: libheif's planes (up to 3 a pixel), its
// interleaved copy and the bitmap (4 each).
constexpr std::int64_t kDecodeBytesPerPixel = 11;

// libheif's own limit on a side (MAX_IMAGE_WIDTH), which a lower pixel limit lowers.
constexpr std::int64_t kLibheifMaxSide = 32768;

// libheif's own size limits refuse a picture as the pixel limit does.
bool Succeeded(const heif_error& error) {
  if (error.subcode == heif_suberror_Security_limit_exceeded) NotePixelLimitRefusal();
  return error.code == heif_error_Ok;
}

bool OpenPrimary(std::span<const std::uint8_t> bytes, Primary& primary) {
  primary.context.reset(heif_context_alloc());
  if (!primary.context) return false;
  heif_context_set_maximum_image_size_limit(
      primary.context.get(),
      static_cast<int>(std::min(CurrentPixelLimit().max_side + 1, kLibheifMaxSide)));
  if (!Succeeded(heif_context_read_from_memory_without_copy(primary.context.get(), bytes.data(),
                                                            bytes.size(), nullptr)))
    return false;
  heif_image_handle* handle = nullptr;
  if (!Succeeded(heif_context_get_primary_image_handle(primary.context.get(), &handle)))
    return false;
  primary.handle.reset(handle);
  return true;
}

// The handle's size as decoded, that is after the container's rotation.
UprightSize SizeOf(const heif_image_handle* handle) {
  return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

// The primary image's size as decoded: a grid's may be larger than the file states.
UprightSize PrimarySize(std::span<const std::uint8_t> bytes, const heif_image_handle* handle) {
  const UprightSize stated = SizeOf(handle);
  const std::optional<UprightSize> grid = HeifGridExtent(bytes);
  if (!grid) return stated;
  return {std::max(stated.width, grid->width), std::max(stated.height, grid->height)};
}

// Decodes the handle, whose picture decodes to size, when that is within the limits.
bool DecodeHandle(const heif_image_handle* handle, UprightSize size, Bitmap& out) {
  if (!WithinPixelLimit(size.width, size.height) ||
      !ReserveReadingMemory(std::int64_t{size.width} * size.height * kDecodeBytesPerPixel))
    return false;
  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  // Phones store 10-bit pictures too; the working bitmap has 8 bits a sample.
  const std::unique_ptr<heif_decoding_options, OptionsDeleter> options(
      heif_decoding_options_alloc());
  if (!options) return false;
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  if (!Succeeded(heif_decode_image(
          handle, &decoded, heif_colorspace_RGB,
          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())))
    return false;
  const HeifImage image(decoded);
  if (heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8) return false;
  const int width = heif_image_get_width(decoded, heif_channel_interleaved);
  const int height = heif_image_get_height(decoded, heif_channel_interleaved);
  int stride = 0;
  const std::uint8_t* rows =
      heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  if (rows == nullptr || width <= 0 || height <= 0 || !WithinPixelLimit(width, height))
    return false;
  out.Reset(width, height, alpha ? 32 : 24);
  CopyRgbRows(rows, stride, alpha ? 4 : 3, out);
  return true;
}

// The first thumbnail of the picture's shape that covers target; null when none does.
HeifHandle CoveringThumbnail(const heif_image_handle* primary, UprightSize target) {
  const int count = heif_image_handle_get_number_of_thumbnails(primary);
  if (count <= 0) return nullptr;
  std::unique_ptr<heif_item_id[]> ids(new heif_item_id[static_cast<std::size_t>(count)]);
  const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.get(), count);
  for (int i = 0; i < listed; ++i) {
    heif_image_handle* found = nullptr;
    if (heif_image_handle_get_thumbnail(primary, ids[i], &found).code != heif_error_Ok) continue;
    HeifHandle thumbnail(found);
    const UprightSize size = SizeOf(found);
    if (size.width >= target.width && size.height >= target.height &&
        SameShape(size, SizeOf(primary)))
      return thumbnail;
  }
  return nullptr;
}

}  // namespace

bool DecodeHeif(std::span<const std::uint8_t> bytes, Bitmap& out) {
  Primary primary;
  return OpenPrimary(bytes, primary) &&
         DecodeHandle(primary.handle.get(), PrimarySize(bytes, primary.handle.get()), out);
}

bool DecodeHeifShrunk(std::span<const std::uint8_t> bytes, JpegShrink& shrink, Bitmap& out) {
  Primary primary;
  if (!OpenPrimary(bytes, primary)) return false;
  const heif_image_handle* handle = primary.handle.get();
  shrink.full_size = SizeOf(handle);
  const int eighths = shrink.choose_eighths ? shrink.choose_eighths(shrink.full_size) : 8;
  if (eighths < 8) {
    const HeifHandle thumbnail = CoveringThumbnail(handle, ShrinkTarget(shrink.full_size, eighths));
    if (thumbnail && DecodeHandle(thumbnail.get(), SizeOf(thumbnail.get()), out)) return true;
  }
  return DecodeHandle(handle, PrimarySize(bytes, handle), out);
}

std::vector<std::uint8_t> HeifExifBlock(std::span<const std::uint8_t> bytes) {
  Primary primary;
  if (!OpenPrimary(bytes, primary)) return {};
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(primary.handle.get(), "Exif", &id, 1) < 1)
    return {};
  const std::size_t size = heif_image_handle_get_metadata_size(primary.handle.get(), id);
  std::vector<std::uint8_t> item(size);
  if (size < 4 ||
      heif_image_handle_get_metadata(primary.handle.get(), id, item.data()).code != heif_error_Ok)
    return {};
  // The item starts with the offset of the TIFF header behind these four bytes.
  const std::size_t offset = (std::size_t{item[0]} << 24 | std::size_t{item[1]} << 16 |
                              std::size_t{item[2]} << 8 | item[3]);
  if (offset > size - 4) return {};
  return ExifPayloadOf(std::span<const std::uint8_t>(item).subspan(4 + offset));
}

}  // namespace zelu
