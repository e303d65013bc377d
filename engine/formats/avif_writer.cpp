/*
 * Compresses a 24-bit bitmap to an AVIF file in memory. The pixels are copied into a libheif
 * image, encoded into a context, joined there by the EXIF data if there is any, and then
 * serialised into the caller's vector. Each step runs only if the one before succeeded, and every
 * failure leaves the output empty.
 */
#include "engine/formats/avif_writer.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>

#include "engine/formats/exif_signature.h"
#include "engine/formats/heif_handles.h"
#include "engine/formats/rgb_rows.h"

namespace zelu {

namespace {

// The encoder's fastest setting and one thread: the run already works on as many
// pictures as there are cores, and a 12-megapixel picture still takes about a second.
constexpr int kEncoderSpeed = 9;

struct EncoderDeleter {
  void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};

bool Ok(heif_error error) { return error.code == heif_error_Ok; }

// The write callback of libheif. It appends, so the output is complete however many pieces the
// library hands over; userdata is the vector passed to heif_context_write.
heif_error AppendTo(heif_context*, const void* data, std::size_t size, void* userdata) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(userdata);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
  return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The bitmap's BGR rows as the RGB plane libheif takes.
HeifImage RgbImage(const Bitmap& bitmap) {
  heif_image* created = nullptr;
  if (!Ok(heif_image_create(bitmap.width(), bitmap.height(), heif_colorspace_RGB,
                            heif_chroma_interleaved_RGB, &created)))
    return nullptr;
  // Owns the image from here on, so that the early returns below release it.
  HeifImage image(created);
  if (!Ok(heif_image_add_plane(created, heif_channel_interleaved, bitmap.width(), bitmap.height(),
                               8)))
    return nullptr;
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(created, heif_channel_interleaved, &stride);
  if (plane == nullptr) return nullptr;
  // Both strides are passed because libheif may pad its rows differently from the bitmap.
  CopySwappingRedBlue(bitmap.data(), bitmap.stride(), plane, stride, bitmap.width(),
                      bitmap.height(), 3);
  return image;
}

}  // namespace

bool EncodeAvif(const Bitmap& bitmap, int quality, std::span<const std::uint8_t> exif,
                std::vector<std::uint8_t>& out) {
  out.clear();
  if (bitmap.bits_per_pixel() != 24 || bitmap.empty()) return false;
  const HeifContext context(heif_context_alloc());
  if (!context) return false;
  heif_encoder* found = nullptr;
  if (!Ok(heif_context_get_encoder_for_format(context.get(), heif_compression_AV1, &found)))
    return false;
  // Declared after the context, so it is destroyed first.
  const std::unique_ptr<heif_encoder, EncoderDeleter> encoder(found);
  if (!Ok(heif_encoder_set_lossy_quality(found, std::clamp(quality, 1, 100))) ||
      !Ok(heif_encoder_set_parameter_integer(found, "speed", kEncoderSpeed)) ||
      !Ok(heif_encoder_set_parameter_integer(found, "threads", 1)))
    return false;
  const auto image = RgbImage(bitmap);
  heif_image_handle* encoded = nullptr;
  // The null test comes first, so a failed image is never handed to the encoder.
  if (!image ||
      !Ok(heif_context_encode_image(context.get(), image.get(), found, nullptr, &encoded)))
    return false;
  const HeifHandle handle(encoded);
  const std::span<const std::uint8_t> tiff = TiffOfExifPayload(exif);
  // EXIF must be added between encoding, which yields the handle it attaches to, and writing. A
  // failure here fails the whole encode instead of dropping the metadata silently.
  if (!tiff.empty() && !Ok(heif_context_add_exif_metadata(context.get(), encoded, tiff.data(),
                                                          static_cast<int>(tiff.size()))))
    return false;
  heif_writer writer{1, AppendTo};
  if (Ok(heif_context_write(context.get(), &writer, &out))) return true;
  // The callback may already have appended part of the file.
  out.clear();
  return false;
}

}  // namespace zelu
