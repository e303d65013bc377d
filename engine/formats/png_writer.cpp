#include "formats/png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "formats/dib_writer.h"

namespace zelu {

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {  // no exception may cross libpng's C frames
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; this frame holds no objects with destructors.
bool WriteRows(png_structp png, png_infop info, const Bitmap& bitmap, int compression_level,
               int x_dpi, int y_dpi) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
               static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, std::clamp(compression_level, 0, 9));
  if (x_dpi > 0 && y_dpi > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(DotsPerInchToPerMetre(x_dpi)),
                 static_cast<png_uint_32>(DotsPerInchToPerMetre(y_dpi)), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  png_set_bgr(png);
  for (int y = 0; y < bitmap.height(); ++y) png_write_row(png, bitmap.row(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodePng(const Bitmap& bitmap, int compression_level, int x_dpi, int y_dpi,
               std::vector<std::uint8_t>& out) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  bool ok = info != nullptr;
  if (ok) {
    png_set_write_fn(png, &out, AppendToBuffer, NoFlush);
    ok = WriteRows(png, info, bitmap, compression_level, x_dpi, y_dpi);
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace zelu
