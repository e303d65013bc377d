/*
 * Writes PNG files by calling libpng directly, so tests get input that does not depend on the
 * engine's own writers. WriteTestPng computes its colours and sends them row by row; WriteRgbaPng
 * hands a finished bitmap to libpng's simplified interface in one call.
 */
#include "test_pictures.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace zelu::test {

void WriteTestPng(const std::string& path, int width, int height, int seed) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // libpng needs this order: the header fields are set, png_write_info writes them, and only then
  // may rows follow.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The cast keeps the low eight bits, so colours repeat in wide pictures: x = 40 with seed 0
      // gives 280, stored as 24.
      row[3 * x] = static_cast<png_byte>(x * 7 + seed);
      row[3 * x + 1] = static_cast<png_byte>(y * 5 + seed);
      row[3 * x + 2] = static_cast<png_byte>(x + y + seed);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteRgbaPng(const std::string& path, const Bitmap& bgra) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bgra.width());
  image.height = static_cast<png_uint_32>(bgra.height());
  image.format = PNG_FORMAT_BGRA;
  // The depth is tested first, so a bitmap without four bytes per pixel never reaches libpng,
  // which would read it as BGRA.
  if (bgra.bits_per_pixel() != 32 ||
      !png_image_write_to_file(&image, path.c_str(), 0, bgra.data(),
                               static_cast<png_int_32>(bgra.stride()), nullptr))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace zelu::test
