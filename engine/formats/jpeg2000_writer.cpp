/*
 * Encodes a 24-bit bitmap as JPEG 2000 into a byte vector. EncodeJpeg2000 has PlanarImage split
 * the BGR rows into three separate planes, sets either lossless or fixed-quality coding, and runs
 * OpenJPEG's start, encode and end steps in that order. The output arrives through the
 * MemoryStream callbacks, which write at a movable position, so the library can go back and fill
 * in fields it wrote earlier.
 */
#include "engine/formats/jpeg2000_writer.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/formats/file_types.h"

namespace zelu {

namespace {

// A write cursor over the caller's vector. The position may lie past the end, as skips and seeks
// do not grow the vector; the next write does.
struct MemoryStream {
  std::vector<std::uint8_t>* bytes;
  std::uint64_t position = 0;
};

OPJ_SIZE_T WriteAt(void* data, OPJ_SIZE_T size, void* user) {
  auto* stream = static_cast<MemoryStream*>(user);
  try {
    // Grows the vector just when the write passes its end, so writing after a seek back overwrites
    // bytes and keeps what follows. A gap left by a skip is filled with zeros by resize.
    if (stream->position + size > stream->bytes->size())
      stream->bytes->resize(stream->position + size);
  } catch (...) {  // no exception may cross OpenJPEG's C frames
    return static_cast<OPJ_SIZE_T>(-1);
  }
  std::memcpy(stream->bytes->data() + stream->position, data, size);
  stream->position += size;
  return size;
}

OPJ_OFF_T SkipAhead(OPJ_OFF_T count, void* user) {
  auto* stream = static_cast<MemoryStream*>(user);
  // A step back may not pass the start. Below, adding a negative count to the unsigned position
  // wraps round to the right smaller value.
  if (count < 0 && static_cast<std::uint64_t>(-count) > stream->position) return -1;
  stream->position += count;
  return count;
}

OPJ_BOOL SeekTo(OPJ_OFF_T position, void* user) {
  if (position < 0) return OPJ_FALSE;
  static_cast<MemoryStream*>(user)->position = static_cast<std::uint64_t>(position);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// Wavelet levels plus one; each level halves the picture, which must keep at least a pixel.
int ResolutionsFor(int width, int height) {
  const int shorter = std::min(width, height);
  // At most 6 resolutions, that is 5 halvings. A shorter side of 20 gives 5, since 32 is above 20
  // and 16 is not; a side of 1 gives 1.
  int resolutions = 6;
  while (resolutions > 1 && (1 << (resolutions - 1)) > shorter) --resolutions;
  return resolutions;
}

using ImagePtr = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;

// Returns null when OpenJPEG cannot create the image.
ImagePtr PlanarImage(const Bitmap& bitmap) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  opj_image_cmptparm_t parameters[3] = {};
  for (auto& component : parameters) {
    // A step of 1 in both directions means no subsampling: each plane has a sample for every
    // pixel.
    component.dx = component.dy = 1;
    component.w = static_cast<OPJ_UINT32>(width);
    component.h = static_cast<OPJ_UINT32>(height);
    component.prec = 8;
    component.sgnd = 0;
  }
  ImagePtr image(opj_image_create(3, parameters, OPJ_CLRSPC_SRGB), opj_image_destroy);
  if (!image) return image;
  // The encoder takes the picture area from these corners, and opj_image_create does not set them
  // from the component sizes; x0 and y0 stay 0.
  image->x1 = static_cast<OPJ_UINT32>(width);
  image->y1 = static_cast<OPJ_UINT32>(height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* bgr = bitmap.row(y);
    // The planes are packed without row padding, so a row starts at y * width, while the bitmap's
    // rows are found through row().
    const std::size_t offset = static_cast<std::size_t>(y) * width;
    OPJ_INT32* red = image->comps[0].data + offset;
    OPJ_INT32* green = image->comps[1].data + offset;
    OPJ_INT32* blue = image->comps[2].data + offset;
    for (int x = 0; x < width; ++x, bgr += 3) {
      red[x] = bgr[2];
      green[x] = bgr[1];
      blue[x] = bgr[0];
    }
  }
  return image;
}

}  // namespace

// Clamping keeps the target between 25 and 45 dB for any input; quality 50 gives 35.
double Jpeg2000TargetPsnr(int quality) { return 25.0 + 20.0 * std::clamp(quality, 0, 100) / 100.0; }

// On a false return, out may already hold part of a stream and must not be used.
bool EncodeJpeg2000(const Bitmap& bitmap, int quality, std::string_view output_path,
                    std::vector<std::uint8_t>& out) {
  out.clear();
  ImagePtr image = PlanarImage(bitmap);
  if (!image) return false;

  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  // One quality layer, so just element 0 of the rate and distortion arrays below is used.
  parameters.tcp_numlayers = 1;
  parameters.tcp_mct = 1;  // RGB to a luma-chroma space before the wavelet
  parameters.numresolution = ResolutionsFor(bitmap.width(), bitmap.height());
  if (quality >= 100) {
    parameters.irreversible = 0;
    parameters.tcp_rates[0] = 0;  // every bit kept
    // Chooses allocation by rate, which reads tcp_rates; the other branch chooses fixed quality,
    // which reads tcp_distoratio as a PSNR in dB. One of the two has to be set to match the array
    // filled in.
    parameters.cp_disto_alloc = 1;
  } else {
    parameters.irreversible = 1;
    parameters.tcp_distoratio[0] = static_cast<float>(Jpeg2000TargetPsnr(quality));
    parameters.cp_fixed_quality = 1;
  }

  const bool jp2 = LowerExtension(output_path) == ".jp2";
  std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)> codec(
      opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K), opj_destroy_codec);
  if (!codec) return false;
  opj_set_info_handler(codec.get(), Quiet, nullptr);
  opj_set_warning_handler(codec.get(), Quiet, nullptr);
  opj_set_error_handler(codec.get(), Quiet, nullptr);
  if (!opj_setup_encoder(codec.get(), &parameters, image.get())) return false;

  // Declared before the stream, which keeps a pointer to it, so that it is destroyed after the
  // stream.
  MemoryStream memory{&out};
  std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)> stream(
      opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE), opj_stream_destroy);
  if (!stream) return false;
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  opj_stream_set_write_function(stream.get(), WriteAt);
  opj_stream_set_skip_function(stream.get(), SkipAhead);
  opj_stream_set_seek_function(stream.get(), SeekTo);
  // Each step runs only if the one before succeeded. The result is kept rather than returned so
  // that the stream is closed before out is looked at.
  const bool ok = opj_start_compress(codec.get(), image.get(), stream.get()) &&
                  opj_encode(codec.get(), stream.get()) &&
                  opj_end_compress(codec.get(), stream.get());
  stream.reset();  // flushes
  return ok && !out.empty();
}

}  // namespace zelu
