#include "engine/formats/webp_codec.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <utility>

#include "engine/core/pixel_limit.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/exif_signature.h"
#include "engine/formats/shrink_target.h"
#include "engine/imaging/alpha_flatten.h"

namespace zelu {

namespace {

struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct AnimDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

WebPData DataOf(std::span<const std::uint8_t> bytes) { return {bytes.data(), bytes.size()}; }

// The first frame composed on the animation's canvas, as a browser shows it first.
bool DecodeFirstFrame(std::span<const std::uint8_t> bytes, Bitmap& out) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return false;
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  const WebPData data = DataOf(bytes);
  const std::unique_ptr<WebPAnimDecoder, AnimDeleter> decoder(WebPAnimDecoderNew(&data, &options));
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return false;
  const auto width = static_cast<int>(info.canvas_width);
  const auto height = static_cast<int>(info.canvas_height);
  if (!WithinPixelLimit(width, height)) return false;
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) return false;
  out.Reset(width, height, 32);
  for (int y = 0; y < height; ++y)
    std::copy_n(canvas + static_cast<std::size_t>(y) * width * 4, std::size_t(width) * 4,
                out.row(y));
  return true;
}

// A still picture at stored_size, scaled by libwebp when that is below its own size.
bool DecodeStill(std::span<const std::uint8_t> bytes, const WebPBitstreamFeatures& features,
                 UprightSize stored_size, Bitmap& out) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  out.Reset(stored_size.width, stored_size.height, features.has_alpha ? 32 : 24);
  config.output.colorspace = features.has_alpha ? MODE_BGRA : MODE_BGR;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = out.data();
  config.output.u.RGBA.stride = static_cast<int>(out.stride());
  config.output.u.RGBA.size = out.byte_size();
  if (stored_size.width != features.width || stored_size.height != features.height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = stored_size.width;
    config.options.scaled_height = stored_size.height;
  }
  const bool ok = WebPDecode(bytes.data(), bytes.size(), &config) == VP8_STATUS_OK;
  WebPFreeDecBuffer(&config.output);
  return ok;
}

}  // namespace

bool DecodeWebp(std::span<const std::uint8_t> bytes, Bitmap& out) {
  JpegShrink full_size;
  return DecodeWebpShrunk(bytes, full_size, out);
}

bool DecodeWebpShrunk(std::span<const std::uint8_t> bytes, JpegShrink& shrink, Bitmap& out) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return false;
  if (!WithinPixelLimit(features.width, features.height)) return false;

  ExifOrientationFields fields;
  const std::vector<std::uint8_t> exif = WebpExifBlock(bytes);
  const int orientation = !exif.empty() && ReadExifOrientationFields(exif, fields)
                              ? UprightOrientation(fields, features.width, features.height)
                              : 1;
  const bool sideways = orientation == 6 || orientation == 8;
  const auto turned = [sideways](UprightSize size) {
    return sideways ? UprightSize{size.height, size.width} : size;
  };
  shrink.full_size = turned({features.width, features.height});

  bool ok;
  if (features.has_animation) {
    ok = DecodeFirstFrame(bytes, out);
  } else {
    const int eighths = shrink.choose_eighths ? shrink.choose_eighths(shrink.full_size) : 8;
    ok = DecodeStill(bytes, features, turned(ShrinkTarget(shrink.full_size, eighths)), out);
  }
  if (!ok) {
    out.Reset(0, 0);
    return false;
  }
  FlattenOntoWhite(out);
  TurnUpright(out, orientation);
  return true;
}

std::vector<std::uint8_t> WebpExifBlock(std::span<const std::uint8_t> bytes) {
  const WebPData data = DataOf(bytes);
  const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
  if (!demux) return {};
  WebPChunkIterator chunk;
  std::vector<std::uint8_t> payload;
  if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk))
    payload = ExifPayloadOf({chunk.chunk.bytes, chunk.chunk.size});
  WebPDemuxReleaseChunkIterator(&chunk);
  return payload;
}

}  // namespace zelu
