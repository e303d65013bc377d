#include "engine/formats/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/core/pixel_limit.h"
#include "engine/imaging/alpha_flatten.h"

namespace zelu {

namespace {

// libpng's classic reader: its simplified one scales interlaced 16-bit files wrongly.
// Every libpng error longjmps back to a setjmp in ReadHeader or ReadPixels, which own
// nothing that needs destroying; PngReader, in their callers, frees libpng's state.

struct MemorySource {
  const std::uint8_t* next;
  std::size_t left;
};

void ReadFromMemory(png_structp png, png_bytep data, std::size_t size) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (size > source->left) png_error(png, "read beyond end of data");
  std::memcpy(data, source->next, size);
  source->next += size;
  source->left -= size;
}

// Quiet: a broken file is simply unreadable.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

class PngReader {
 public:
  explicit PngReader(std::span<const std::uint8_t> bytes) : source_{bytes.data(), bytes.size()} {
    if (bytes.empty()) return;
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_ == nullptr) return;
    info_ = png_create_info_struct(png_);
    png_set_read_fn(png_, &source_, ReadFromMemory);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  bool ok() const { return info_ != nullptr; }

 private:
  MemorySource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

bool ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Damaged ancillary chunks are warnings, not failures.
  png_set_benign_errors(png, 1);
  png_read_info(png, info);
  return true;
}

// An alpha channel, or a tRNS chunk that libpng kept.
bool HasAlpha(png_structp png, png_infop info) {
  png_bytep alpha = nullptr;
  int alpha_count = 0;
  png_color_16p colour = nullptr;
  return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
         (png_get_tRNS(png, info, &alpha, &alpha_count, &colour) != 0 && alpha_count > 0);
}

// 8-bit BGR(A) rows in sRGB: palettes, low depths and tRNS expanded, grey spread to
// three channels, 16-bit samples rounded to 8 bits, an opaque alpha added when wide and
// the file has none.
bool ReadPixels(png_structp png, png_infop info, Bitmap& out, bool wide, bool has_alpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_expand(png);
  if ((png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // sRGB out; a file without gAMA is taken as sRGB, a 16-bit one too, not as linear light.
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  if (wide && !has_alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(out.width()) * out.bytes_per_pixel())
    return false;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < out.height(); ++y) png_read_row(png, out.row(y), nullptr);
  return true;
}

bool ReadPicture(std::span<const std::uint8_t> bytes, Bitmap& out, bool keep_alpha) {
  PngReader reader(bytes);
  if (!reader.ok() || !ReadHeader(reader.png(), reader.info())) return false;
  const png_uint_32 width = png_get_image_width(reader.png(), reader.info());
  const png_uint_32 height = png_get_image_height(reader.png(), reader.info());
  if (!WithinPixelLimit(width, height)) return false;
  const bool has_alpha = HasAlpha(reader.png(), reader.info());
  const bool wide = keep_alpha || has_alpha;
  out.Reset(static_cast<int>(width), static_cast<int>(height), wide ? 32 : 24);
  return ReadPixels(reader.png(), reader.info(), out, wide, has_alpha);
}

}  // namespace

bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& out, bool keep_alpha) {
  if (!ReadPicture(bytes, out, keep_alpha)) {
    out.Reset(0, 0);
    return false;
  }
  if (!keep_alpha) FlattenOntoWhite(out);
  return true;
}

bool PngHasAlpha(std::span<const std::uint8_t> bytes) {
  PngReader reader(bytes);
  return reader.ok() && ReadHeader(reader.png(), reader.info()) &&
         HasAlpha(reader.png(), reader.info());
}

}  // namespace zelu
