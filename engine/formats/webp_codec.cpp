/*
 * Decodes WebP stills and the first frame of animations into upright bitmaps laid on white, if
 * wanted at a reduced size. DecodeWebpShrunk reads the features and the EXIF orientation, lets the
 * caller choose a scale from the upright size, and hands the matching unturned size to DecodeStill
 * or DecodeFirstFrame. Both have libwebp scale while decoding straight into the bitmap's memory;
 * flattening and turning come last. DecodeWebp is the same path with no scale chosen.
 */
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

// A view without a copy: the bytes must outlive any demuxer made from it.
WebPData DataOf(std::span<const std::uint8_t> bytes) { return {bytes.data(), bytes.size()}; }

// Decodes a frame's bitstream at width x height into 32-bit rows starting at first_row.
bool DecodeFrameInto(const WebPData& frame, int width, int height, std::uint8_t* first_row,
                     std::ptrdiff_t stride) {
  WebPBitstreamFeatures features;
  WebPDecoderConfig config;
  if (WebPGetFeatures(frame.bytes, frame.size, &features) != VP8_STATUS_OK ||
      !WebPInitDecoderConfig(&config))
    return false;
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = first_row;
  config.output.u.RGBA.stride = static_cast<int>(stride);
  // The last row counts only up to the frame's right edge, as the rows start inside a wider
  // canvas. A 20 x 10 frame with a stride of 400 gives 400 * 9 + 80 = 3680; ten full strides could
  // reach past the bitmap.
  config.output.u.RGBA.size = static_cast<std::size_t>(stride) * (height - 1) + width * 4;
  if (width != features.width || height != features.height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
  }
  const bool ok = WebPDecode(frame.bytes, frame.size, &config) == VP8_STATUS_OK;
  // The pixels are external memory, so this leaves them alone and releases only what libwebp holds
  // itself.
  WebPFreeDecBuffer(&config.output);
  return ok;
}

// The first frame on the animation's canvas, transparent around it, as a browser shows it
// first, made at size (the canvas scaled, the frame's rectangle with it): a small frame
// on a huge canvas never makes the huge canvas.
bool DecodeFirstFrame(std::span<const std::uint8_t> bytes, UprightSize size, Bitmap& out) {
  const WebPData data = DataOf(bytes);
  const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
  if (!demux) return false;
  const auto canvas_width =
      static_cast<std::int64_t>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
  const auto canvas_height =
      static_cast<std::int64_t>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
  if (canvas_width <= 0 || canvas_height <= 0) return false;
  out.Reset(size.width, size.height, 32);
  out.Fill(0, 0, 0, 0);
  // libwebp counts frames from 1; 0 would mean the last one.
  WebPIterator frame;
  if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) return false;
  // Maps a canvas position to the scaled canvas, rounding down. The sizes below come from mapped
  // edges, not from a scaled width, so a frame inside the canvas stays inside the bitmap. With a
  // canvas of 1000 scaled to 250, a frame at 102 with width 302 has edges 25 and 101, so it
  // becomes 76 wide.
  const auto x = [&](std::int64_t canvas_x) {
    return static_cast<int>(canvas_x * size.width / canvas_width);
  };
  const auto y = [&](std::int64_t canvas_y) {
    return static_cast<int>(canvas_y * size.height / canvas_height);
  };
  const int left = x(frame.x_offset);
  const int top = y(frame.y_offset);
  const int width = x(frame.x_offset + frame.width) - left;
  const int height = y(frame.y_offset + frame.height) - top;
  // A frame scaled to nothing leaves the canvas empty.
  const bool ok =
      width <= 0 || height <= 0 ||
      DecodeFrameInto(frame.fragment, width, height, out.row(top) + left * 4, out.stride());
  // The iterator must be released before its demuxer is deleted, which happens on return.
  WebPDemuxReleaseIterator(&frame);
  return ok;
}

// A still picture at stored_size, scaled by libwebp when that is below its own size.
bool DecodeStill(std::span<const std::uint8_t> bytes, const WebPBitstreamFeatures& features,
                 UprightSize stored_size, Bitmap& out) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  // The bitmap's depth and the colorspace below must agree, or libwebp would write rows of the
  // wrong length.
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
  // With choose_eighths left empty, the shrunk path uses 8 eighths, the full size.
  JpegShrink full_size;
  return DecodeWebpShrunk(bytes, full_size, out);
}

bool DecodeWebpShrunk(std::span<const std::uint8_t> bytes, JpegShrink& shrink, Bitmap& out) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return false;
  // Checked before a bitmap is allocated, since the size comes from the file's header.
  if (!WithinPixelLimit(features.width, features.height)) return false;

  ExifOrientationFields fields;
  const std::vector<std::uint8_t> exif = WebpExifBlock(bytes);
  const int orientation = !exif.empty() && ReadExifOrientationFields(exif, fields)
                              ? UprightOrientation(fields, features.width, features.height)
                              : 1;
  // Orientations 6 and 8 are quarter turns, so width and height swap between the stored and the
  // upright picture.
  const bool sideways = orientation == 6 || orientation == 8;
  const auto turned = [sideways](UprightSize size) {
    return sideways ? UprightSize{size.height, size.width} : size;
  };
  // The caller sees upright sizes while libwebp needs stored ones. turned undoes itself, so it
  // serves both ways: 4000 x 3000 stored with orientation 6 is 3000 x 4000 here, and a target of
  // 1500 x 2000 goes back to 2000 x 1500 for decoding.
  shrink.full_size = turned({features.width, features.height});

  const int eighths = shrink.choose_eighths ? shrink.choose_eighths(shrink.full_size) : 8;
  const UprightSize stored_size = turned(ShrinkTarget(shrink.full_size, eighths));
  const bool ok = features.has_animation ? DecodeFirstFrame(bytes, stored_size, out)
                                         : DecodeStill(bytes, features, stored_size, out);
  if (!ok) {
    out.Reset(0, 0);
    return false;
  }
  FlattenOntoWhite(out);
  TurnUpright(out, orientation);
  return true;
}

// Gives an empty vector when the container can't be parsed or has no EXIF chunk. The result owns
// its bytes, so it stays valid after the demuxer is gone.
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
