/*
 * Compresses a bitmap into a byte vector in two layers. The outer function owns the compressor,
 * the error manager and the library's memory buffer; the inner one makes the calls that do the
 * compression under a setjmp, so that a fatal error there comes back as false and the cleanup
 * still runs. The output is empty unless compression succeeds.
 */
#include "engine/formats/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

#include "engine/formats/jpeg_error.h"

namespace zelu {

namespace {

// libjpeg reports errors by longjmp; this frame holds no objects with destructors.
bool Compress(jpeg_compress_struct& info, JpegErrorManager& errors, const Bitmap& bitmap,
              const JpegOptions& options) {
  // Returns 0 when first reached; a fatal error in a call below jumps back here with 1.
  if (setjmp(errors.jump)) return false;
  info.image_width = static_cast<JDIMENSION>(bitmap.width());
  info.image_height = static_cast<JDIMENSION>(bitmap.height());
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  // Reads in_color_space, so the input format has to be set before it.
  jpeg_set_defaults(&info);
  // Resets the component table, so the sampling factors have to be set after it.
  jpeg_set_colorspace(&info, JCS_YCbCr);
  jpeg_set_quality(&info, std::clamp(options.quality, 1, 100), TRUE);
  // 4:2:0: luma at full resolution, each chroma channel at half width and half height.
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  if (options.x_dpi > 0 && options.y_dpi > 0) {
    info.density_unit = 1;  // dots per inch
    // The header fields are 16 bits wide; without the cap, 65537 would be stored as 1.
    info.X_density = static_cast<UINT16>(std::min(options.x_dpi, 0xFFFF));
    info.Y_density = static_cast<UINT16>(std::min(options.y_dpi, 0xFFFF));
  }
  jpeg_start_compress(&info, TRUE);
  // Extra markers are accepted only after jpeg_start_compress and before the first scanline.
  if (!options.exif.empty()) {
    jpeg_write_marker(&info, JPEG_APP0 + 1, options.exif.data(),
                      static_cast<unsigned int>(options.exif.size()));
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bitmap.row(static_cast<int>(info.next_scanline)));
    // Advances next_scanline, which ends the loop.
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool EncodeJpeg(const Bitmap& bitmap, const JpegOptions& options, std::vector<std::uint8_t>& out) {
  out.clear();
  // A marker segment holds at most 65535 bytes, its own length field included.
  if (options.exif.size() > 65533) return false;
  if (bitmap.width() > JPEG_MAX_DIMENSION || bitmap.height() > JPEG_MAX_DIMENSION) return false;
  jpeg_compress_struct info{};
  JpegErrorManager errors{};
  info.err = UseJpegErrors(errors, JpegWarnings::kIgnore);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  const bool ok = Compress(info, errors, bitmap, options);
  // The memory buffer does not belong to the compressor, so the finished bytes outlive this call;
  // they are copied out and then freed separately.
  jpeg_destroy_compress(&info);
  if (ok) out.assign(buffer, buffer + size);
  std::free(buffer);
  return ok;
}

}  // namespace zelu
