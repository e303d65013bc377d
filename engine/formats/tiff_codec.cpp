/*
 * Decodes the first page of an in-memory TIFF into a 24-bit bitmap. libtiff reads the caller's
 * bytes through the callbacks below, which share one MemoryFile as their handle. DecodeTiff checks
 * the size, has libtiff produce premultiplied RGBA, lays that on white and, when the two
 * resolutions differ, stretches the result to square pixels. Both the stored and the stretched
 * size must pass the pixel limit before the raster is allocated.
 */
#include "engine/formats/tiff_codec.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/pixel_limit.h"

namespace zelu {

namespace {

// A read position over bytes that belong to the caller, who must keep them alive until the TIFF is
// closed.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  toff_t pos = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (size <= 0 || file->pos >= file->bytes.size()) return 0;
  // A read over the end is shortened: at position 8 of 10 bytes, a request for 4 returns 2. The
  // check above keeps the subtraction from wrapping when a seek went past the end.
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(size), file->bytes.size() - file->pos);
  std::memcpy(buffer, file->bytes.data() + file->pos, n);
  file->pos += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  const toff_t base = whence == SEEK_CUR ? file->pos : whence == SEEK_END ? file->bytes.size() : 0;
  // Unsigned arithmetic: a backward relative seek wraps to the right place, and a
  // position past the end reads nothing.
  file->pos = base + offset;
  return file->pos;
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }

// Returning 0 tells libtiff that there is no mapping, so it has to use ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }

void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages are not for the user: a failed read is reported as false.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

struct OptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff gives premultiplied RGBA, so laying it on white is adding the uncovered part.
void RgbaToBgrOnWhite(const std::vector<std::uint32_t>& raster, Bitmap& out) {
  const int w = out.width();
  for (int y = 0; y < out.height(); ++y) {
    const std::uint32_t* src = raster.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < w; ++x, dst += 3) {
      const std::uint32_t p = src[x];
      // Half-covered pure red arrives as R 128, G 0, B 0, A 128; uncovered is 127, which gives
      // 255, 127, 127. The min catches sums over 255, which would wrap in a byte.
      const int uncovered = 255 - static_cast<int>(TIFFGetA(p));
      dst[0] = static_cast<std::uint8_t>(std::min(255, static_cast<int>(TIFFGetB(p)) + uncovered));
      dst[1] = static_cast<std::uint8_t>(std::min(255, static_cast<int>(TIFFGetG(p)) + uncovered));
      dst[2] = static_cast<std::uint8_t>(std::min(255, static_cast<int>(TIFFGetR(p)) + uncovered));
    }
  }
}

// Nearest-pixel stretch of picture to width x height.
void Stretch(const Bitmap& picture, int width, int height, Bitmap& out) {
  out.Reset(width, height, 24);
  for (int y = 0; y < height; ++y) {
    // Rounds down, so the last row stays inside the source: from 1000 to 2082 rows, row 2081 reads
    // source row 999. The product is 64-bit because it can exceed an int.
    const int sy = static_cast<int>(static_cast<std::int64_t>(y) * picture.height() / height);
    const std::uint8_t* src = picture.row(sy);
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x, dst += 3) {
      const int sx = static_cast<int>(static_cast<std::int64_t>(x) * picture.width() / width);
      std::memcpy(dst, src + 3 * sx, 3);
    }
  }
}

// The size at which both resolutions equal the higher one; the picture's own size when
// they already agree or are not usable.
void SquarePixelSize(TIFF* tif, int width, int height, std::int64_t* new_width,
                     std::int64_t* new_height) {
  *new_width = width;
  *new_height = height;
  float xres = 0, yres = 0;
  if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) ||
      !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres))
    return;
  if (!(xres > 0 && yres > 0 && std::isfinite(xres) && std::isfinite(yres)) || xres == yres) return;
  const double ratio = static_cast<double>(xres) / yres;
  // The axis with the lower resolution grows by the ratio of the two. At 204 x 98 dpi, 1000 rows
  // become 1000 * 204 / 98 = 2081.6, so 2082, and the width stays.
  const double scaled = xres > yres ? height * ratio : width / ratio;
  // Extreme resolution tags can give values too large for llround, so they are stopped before the
  // conversion.
  if (scaled > 1e9) {
    *new_width = *new_height = 0;  // refused by the pixel limit
    return;
  }
  if (xres > yres)
    *new_height = std::max<std::int64_t>(1, std::llround(scaled));
  else
    *new_width = std::max<std::int64_t>(1, std::llround(scaled));
}

}  // namespace

// Each failure returns before out is first touched, so the caller's bitmap then keeps its old
// contents.
bool DecodeTiff(std::span<const std::uint8_t> bytes, Bitmap& out) {
  std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) return false;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  // Declared before tif so that it is destroyed after it: closing the TIFF may still use the
  // handle.
  MemoryFile file{bytes};
  // "m": no memory mapping, all reads go through ReadProc.
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt("memory", "rm", &file, ReadProc,
                                                          WriteProc, SeekProc, CloseProc, SizeProc,
                                                          MapProc, UnmapProc, options.get()));
  if (!tif) return false;

  std::uint32_t width = 0, height = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) || !WithinPixelLimit(width, height))
    return false;
  // libtiff writes its reason here and needs a buffer of 1024 characters; the text is dropped.
  char message[1024];
  if (!TIFFRGBAImageOK(tif.get(), message)) return false;
  std::int64_t new_width = 0, new_height = 0;
  SquarePixelSize(tif.get(), static_cast<int>(width), static_cast<int>(height), &new_width,
                  &new_height);
  if (!WithinPixelLimit(new_width, new_height)) return false;

  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
  // ORIENTATION_TOPLEFT puts the top row first, as RgbaToBgrOnWhite expects; libtiff's default is
  // bottom row first. The final 1 makes it stop at the first read error instead of going on with a
  // damaged picture.
  if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
    return false;
  out.Reset(static_cast<int>(width), static_cast<int>(height), 24);
  RgbaToBgrOnWhite(raster, out);
  if (new_width == width && new_height == height) return true;
  raster = {};
  Bitmap stretched;
  Stretch(out, static_cast<int>(new_width), static_cast<int>(new_height), stretched);
  out = std::move(stretched);
  return true;
}

}  // namespace zelu
