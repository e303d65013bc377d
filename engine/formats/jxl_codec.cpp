#include "engine/formats/jxl_codec.h"

#include <jxl/decode_cxx.h>

#include <cstring>

#include "engine/core/pixel_limit.h"
#include "engine/core/quiet_stderr.h"
#include "engine/formats/exif_signature.h"
#include "engine/formats/rgb_rows.h"

namespace zelu {

namespace {

// Far above any camera's block; a box that decompresses to more is not EXIF worth reading.
constexpr std::size_t kLargestExifBox = std::size_t{16} << 20;

// A decoder over the whole file, subscribed to events.
JxlDecoderPtr OpenDecoder(std::span<const std::uint8_t> bytes, int events) {
  JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
  if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(decoder.get(), bytes.data(), bytes.size()) != JXL_DEC_SUCCESS)
    return nullptr;
  JxlDecoderCloseInput(decoder.get());
  return decoder;
}

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  const JxlDecoderPtr decoder = OpenDecoder(bytes, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
  if (!decoder) return false;
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  std::vector<std::uint8_t> rgb;  // rows of width x channels bytes, no padding
  for (;;) {
    switch (JxlDecoderProcessInput(decoder.get())) {
      case JXL_DEC_BASIC_INFO: {
        JxlBasicInfo info;
        if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) return false;
        // Orientations 5 to 8 swap the sides; the library turns the picture.
        const bool transposed = info.orientation >= JXL_ORIENT_TRANSPOSE;
        const std::uint32_t width = transposed ? info.ysize : info.xsize;
        const std::uint32_t height = transposed ? info.xsize : info.ysize;
        if (!WithinPixelLimit(width, height)) return false;
        format.num_channels = info.alpha_bits > 0 ? 4 : 3;
        out.Reset(static_cast<int>(width), static_cast<int>(height), format.num_channels * 8);
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        std::size_t size = 0;
        if (out.empty() ||
            JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) != JXL_DEC_SUCCESS ||
            size != static_cast<std::size_t>(out.width()) * out.height() * format.num_channels)
          return false;
        rgb.resize(size);
        if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, rgb.data(), size) !=
            JXL_DEC_SUCCESS)
          return false;
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        // Only the first frame counts; an animation's later frames are not read.
        if (rgb.empty()) return false;
        CopyRgbRows(rgb.data(), static_cast<std::ptrdiff_t>(out.width()) * format.num_channels,
                    static_cast<int>(format.num_channels), out);
        return true;
      case JXL_DEC_SUCCESS:
      default:
        return false;
    }
  }
}

}  // namespace

// libjxl prints a trace of each failure to stderr; the caller's reason says it instead.
bool DecodeJxl(std::span<const std::uint8_t> bytes, Bitmap& out) {
  const QuietStderr quiet;
  if (Decode(bytes, out)) return true;
  out.Reset(0, 0);
  return false;
}

std::vector<std::uint8_t> JxlExifBlock(std::span<const std::uint8_t> bytes) {
  const QuietStderr quiet;
  const JxlDecoderPtr decoder = OpenDecoder(bytes, JXL_DEC_BOX);
  if (!decoder || JxlDecoderSetDecompressBoxes(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS)
    return {};
  std::vector<std::uint8_t> box;
  bool in_exif = false;
  // Collects the box's content, growing the buffer as the decoder asks for more room.
  const auto finish = [&]() -> std::vector<std::uint8_t> {
    box.resize(box.size() - JxlDecoderReleaseBoxBuffer(decoder.get()));
    // The box starts with the offset of the TIFF header behind its first four bytes.
    if (box.size() < 4) return {};
    const std::size_t offset =
        std::size_t{box[0]} << 24 | std::size_t{box[1]} << 16 | std::size_t{box[2]} << 8 | box[3];
    if (offset > box.size() - 4) return {};
    return ExifPayloadOf(std::span<const std::uint8_t>(box).subspan(4 + offset));
  };
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_BOX) {
      if (in_exif) return finish();
      JxlBoxType type;
      if (JxlDecoderGetBoxType(decoder.get(), type, JXL_TRUE) != JXL_DEC_SUCCESS) return {};
      if (std::memcmp(type, "Exif", 4) != 0) continue;
      in_exif = true;
      box.resize(4096);
      if (JxlDecoderSetBoxBuffer(decoder.get(), box.data(), box.size()) != JXL_DEC_SUCCESS)
        return {};
    } else if (status == JXL_DEC_BOX_NEED_MORE_OUTPUT && box.size() < kLargestExifBox) {
      const std::size_t used = box.size() - JxlDecoderReleaseBoxBuffer(decoder.get());
      box.resize(box.size() * 2);
      if (JxlDecoderSetBoxBuffer(decoder.get(), box.data() + used, box.size() - used) !=
          JXL_DEC_SUCCESS)
        return {};
    } else if (status == JXL_DEC_SUCCESS && in_exif) {
      return finish();
    } else {
      return {};
    }
  }
}

}  // namespace zelu
