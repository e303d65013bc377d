#include "formats/png_codec.h"

#include <png.h>

#include "core/pixel_limit.h"
#include "imaging/alpha_flatten.h"

namespace zelu {

namespace {

// Frees libpng's state on every path; png_image_free may run more than once.
struct PngImageGuard {
  png_image* image;
  ~PngImageGuard() { png_image_free(image); }
};

}  // namespace

bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& out, bool keep_alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{&image};
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return false;
  if (!WithinPixelLimit(image.width, image.height)) return false;

  const bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool wide = keep_alpha || has_alpha;
  image.format = wide ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  // 16-bit files without gamma information are sRGB like 8-bit ones, not linear light.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.Reset(static_cast<int>(image.width), static_cast<int>(image.height), wide ? 32 : 24);
  // The row stride counts components, which are bytes here.
  if (!png_image_finish_read(&image, nullptr, out.data(), static_cast<png_int_32>(out.stride()),
                             nullptr)) {
    out.Reset(0, 0);
    return false;
  }
  if (!keep_alpha) FlattenOntoWhite(out);
  return true;
}

bool PngHasAlpha(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{&image};
  return !bytes.empty() && png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) &&
         (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
}

}  // namespace zelu
