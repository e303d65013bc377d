/*
 * Encodes a 24-bit bitmap to WebP bytes in memory, lossy below quality 100 and lossless at 100.
 * EncodeWebp sets up the config, imports the pixels into a libwebp picture and encodes into a
 * memory writer. The bytes then go straight to out, or through WithExif, which puts them in a mux
 * container together with the metadata. The guards release libwebp's buffers on the return paths
 * that follow their construction.
 */
#include "engine/formats/webp_writer.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>

#include "engine/formats/exif_signature.h"

namespace zelu {

namespace {

constexpr int kLosslessQuality = 100;

// Made once WebPPictureInit has succeeded, so the destructor has a set-up picture to free, also
// when the import or the encoding fails.
struct PictureGuard {
  WebPPicture* picture;
  ~PictureGuard() { WebPPictureFree(picture); }
};
struct WriterGuard {
  WebPMemoryWriter* writer;
  ~WriterGuard() { WebPMemoryWriterClear(writer); }
};
struct MuxDeleter {
  void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// The encoded picture with the EXIF chunk added (WebP stores the TIFF structure bare).
bool WithExif(const WebPMemoryWriter& image, std::span<const std::uint8_t> exif,
              std::vector<std::uint8_t>& out) {
  const std::unique_ptr<WebPMux, MuxDeleter> mux(WebPMuxNew());
  const std::span<const std::uint8_t> tiff = TiffOfExifPayload(exif);
  const WebPData image_data{image.mem, image.size};
  const WebPData exif_data{tiff.data(), tiff.size()};
  WebPData assembled{nullptr, 0};
  // The 0 is copy_data: the mux refers to the caller's image and EXIF bytes, so both must outlive
  // it. The null test comes first to keep a failed WebPMuxNew out of the calls.
  if (!mux || WebPMuxSetImage(mux.get(), &image_data, 0) != WEBP_MUX_OK ||
      WebPMuxSetChunk(mux.get(), "EXIF", &exif_data, 0) != WEBP_MUX_OK ||
      WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
    return false;
  // The assembled buffer is libwebp's own allocation, so it is copied out before WebPDataClear
  // frees it.
  out.assign(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  return true;
}

}  // namespace

bool EncodeWebp(const Bitmap& bitmap, int quality, std::span<const std::uint8_t> exif,
                std::vector<std::uint8_t>& out) {
  out.clear();
  if (bitmap.bits_per_pixel() != 24 || bitmap.empty()) return false;
  quality = std::clamp(quality, 1, 100);
  WebPConfig config;
  if (!WebPConfigPreset(&config, WEBP_PRESET_PHOTO, static_cast<float>(quality))) return false;
  if (quality == kLosslessQuality) {
    config.lossless = 1;
    config.exact = 1;
  }
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return false;
  PictureGuard picture_guard{&picture};
  picture.width = bitmap.width();
  picture.height = bitmap.height();
  // Must be set before the import, which converts to ARGB or to YUV according to this flag.
  picture.use_argb = config.lossless;
  if (!WebPPictureImportBGR(&picture, bitmap.data(), static_cast<int>(bitmap.stride())))
    return false;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  WriterGuard writer_guard{&writer};
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  if (!WebPEncode(&config, &picture)) return false;
  if (!exif.empty()) return WithExif(writer, exif, out);
  out.assign(writer.mem, writer.mem + writer.size);
  return true;
}

}  // namespace zelu
