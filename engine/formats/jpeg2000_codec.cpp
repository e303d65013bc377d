/*
 * Decodes a JPEG 2000 picture held in memory into a bitmap with 8 bits per channel. DecodeJpeg2000
 * picks the container from the leading bytes, lets OpenJPEG pull data through the MemoryStream
 * callbacks, and checks the size from the header before the costly decode. The decoded planes are
 * then read through Channel objects, which hide differences in precision, sign and subsampling,
 * and are interleaved in BGR order. OpenJPEG's objects sit in unique_ptrs, so each early return
 * releases them.
 */
#include "engine/formats/jpeg2000_codec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/pixel_limit.h"

namespace zelu {

namespace {

constexpr std::uint8_t kJp2Signature[] = {0,   0,   0,    0x0C, 'j',  'P',
                                          ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint8_t kCodestreamSignature[] = {0xFF, 0x4F, 0xFF, 0x51};

// A read cursor over bytes it does not own; pos stays between 0 and bytes.size() through all three
// callbacks.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T size, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  // OpenJPEG takes -1, not 0, as the end of the stream.
  if (s->pos >= s->bytes.size()) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t n = std::min<std::size_t>(size, s->bytes.size() - s->pos);
  std::memcpy(buffer, s->bytes.data() + s->pos, n);
  s->pos += n;
  return n;
}

OPJ_OFF_T SkipProc(OPJ_OFF_T count, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  const auto size = static_cast<OPJ_OFF_T>(s->bytes.size());
  // The move is clamped to the buffer and the distance really covered is returned: with 10 bytes
  // left, a count of 25 moves and returns 10.
  const OPJ_OFF_T target = std::clamp<OPJ_OFF_T>(static_cast<OPJ_OFF_T>(s->pos) + count, 0, size);
  const OPJ_OFF_T moved = target - static_cast<OPJ_OFF_T>(s->pos);
  s->pos = static_cast<std::size_t>(target);
  return moved;
}

OPJ_BOOL SeekProc(OPJ_OFF_T pos, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  // A position equal to the size is accepted: it is the end of the data, where the next read
  // reports the end.
  if (pos < 0 || static_cast<std::uint64_t>(pos) > s->bytes.size()) return OPJ_FALSE;
  s->pos = static_cast<std::size_t>(pos);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

struct StreamDestroy {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct CodecDestroy {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct ImageDestroy {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Reads one component sample at picture position (x, y) as 8 bits. Components may be
// subsampled: their own grid is scaled onto comp 0's.
class Channel {
 public:
  // Keeps a reference to comp, so the image that owns it must outlive the Channel. The width and
  // height are those of the output picture and must not be zero.
  Channel(const opj_image_comp_t& comp, int width, int height)
      : comp_(comp), width_(width), height_(height) {}

  std::uint8_t At(int x, int y) const {
    // Nearest sample without interpolation: for a component 50 wide in a picture 100 wide, x = 99
    // gives 99 * 50 / 100 = 49, the last column. The product is 64-bit so that it cannot overflow.
    const std::int64_t cx = static_cast<std::int64_t>(x) * comp_.w / width_;
    const std::int64_t cy = static_cast<std::int64_t>(y) * comp_.h / height_;
    std::int64_t v = comp_.data[cy * comp_.w + cx];
    const int prec = static_cast<int>(comp_.prec);
    // Signed samples are moved up to start at zero: at 8 bits, -128 becomes 0 and 127 becomes 255.
    if (comp_.sgnd) v += std::int64_t{1} << (prec - 1);
    // High precision drops its low bits, so 12-bit 4095 >> 4 is 255. Low precision is stretched to
    // the full range, so 4-bit 15 * 255 / 15 is also 255, where a shift would stop at 240.
    v = prec >= 8 ? v >> (prec - 8) : v * 255 / ((std::int64_t{1} << prec) - 1);
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
  }

 private:
  const opj_image_comp_t& comp_;
  int width_;
  int height_;
};

// What Channel::At relies on: data to read, and a precision of at least 1, since 0 would give a
// negative shift and a division by zero.
bool UsableComponent(const opj_image_comp_t& comp) {
  return comp.data != nullptr && comp.w > 0 && comp.h > 0 && comp.prec >= 1 && comp.prec <= 31;
}

}  // namespace

bool DecodeJpeg2000(std::span<const std::uint8_t> bytes, Bitmap& out) {
  OPJ_CODEC_FORMAT format;
  if (StartsWith(bytes, kJp2Signature))
    format = OPJ_CODEC_JP2;
  else if (StartsWith(bytes, kCodestreamSignature))
    format = OPJ_CODEC_J2K;
  else
    return false;

  MemoryStream memory{bytes};
  std::unique_ptr<opj_stream_t, StreamDestroy> stream(
      opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
  if (!stream) return false;
  // No free function is given, since memory lives on this stack frame. It is declared before the
  // stream and so outlives it.
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  opj_stream_set_user_data_length(stream.get(), bytes.size());
  opj_stream_set_read_function(stream.get(), ReadProc);
  opj_stream_set_skip_function(stream.get(), SkipProc);
  opj_stream_set_seek_function(stream.get(), SeekProc);

  std::unique_ptr<opj_codec_t, CodecDestroy> codec(opj_create_decompress(format));
  if (!codec) return false;
  // Messages are dropped; failures still show in the return values checked below.
  opj_set_error_handler(codec.get(), Quiet, nullptr);
  opj_set_warning_handler(codec.get(), Quiet, nullptr);
  opj_set_info_handler(codec.get(), Quiet, nullptr);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) return false;

  opj_image_t* raw_image = nullptr;
  const bool header_read = opj_read_header(stream.get(), codec.get(), &raw_image);
  // Owned before the result is checked, so an image handed back by a failed call is freed too.
  std::unique_ptr<opj_image_t, ImageDestroy> image(raw_image);
  if (!header_read || !image || image->numcomps < 1 || image->comps == nullptr) return false;
  // Widened before subtracting, because the unsigned fields would wrap to a huge size if x1 were
  // below x0.
  if (!WithinPixelLimit(static_cast<std::int64_t>(image->x1) - image->x0,
                        static_cast<std::int64_t>(image->y1) - image->y0))
    return false;
  // Only the first four components are shown; extra ones are not worth decoding.
  const OPJ_UINT32 shown[] = {0, 1, 2, 3};
  if (image->numcomps > 4 && !opj_set_decoded_components(codec.get(), 4, shown, OPJ_FALSE))
    return false;
  if (!opj_decode(codec.get(), stream.get(), image.get()) ||
      !opj_end_decompress(codec.get(), stream.get()))
    return false;

  const int comps = static_cast<int>(std::min<OPJ_UINT32>(image->numcomps, 4));
  // Must come before comps[0] sets the picture size, which Channel divides by.
  for (int c = 0; c < comps; ++c)
    if (!UsableComponent(image->comps[c])) return false;
  const int width = static_cast<int>(image->comps[0].w);
  const int height = static_cast<int>(image->comps[0].h);
  // Checked again because component 0 may have its own subsampling, so its size can differ from
  // the header's area.
  if (!WithinPixelLimit(width, height)) return false;
  const bool colour = comps >= 3;
  const bool alpha = comps == 2 || comps == 4;
  const Channel red(image->comps[0], width, height);
  // With one or two components, all three colour channels read component 0, which gives grey.
  const Channel green(image->comps[colour ? 1 : 0], width, height);
  const Channel blue(image->comps[colour ? 2 : 0], width, height);
  // Alpha is the last component, the second of two or the fourth of four. Without alpha this
  // channel is built but not read.
  const Channel opacity(image->comps[comps - 1], width, height);

  out.Reset(width, height, alpha ? 32 : 24);
  const int bytes_per_pixel = out.bytes_per_pixel();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x, dst += bytes_per_pixel) {
      dst[0] = blue.At(x, y);
      dst[1] = green.At(x, y);
      dst[2] = red.At(x, y);
      if (alpha) dst[3] = opacity.At(x, y);
    }
  }
  return true;
}

}  // namespace zelu
