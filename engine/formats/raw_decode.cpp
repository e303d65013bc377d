#include "engine/formats/raw_decode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/core/rounding.h"
#include "engine/formats/raw_processor.h"

namespace zelu {

namespace {

using ToneTable = std::array<std::uint8_t, 65536>;

// LibRaw makes its 8-bit output from the high byte of its 16-bit one.
const ToneTable& HighByteTable() {
  static const ToneTable table = [] {
    ToneTable t;
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = static_cast<std::uint8_t>(v >> 8);
    return t;
  }();
  return table;
}

// Moves LibRaw's BGR (or grey) 16-bit rows into the 24-bit bitmap through the table.
void ToBitmap(const std::vector<std::uint16_t>& samples, int width, int height, int colours,
              const ToneTable& table, Bitmap& bitmap) {
  bitmap.Reset(width, height);
  const std::uint16_t* in = samples.data();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = bitmap.row(y);
    if (colours == 3) {
      for (int i = 0; i < 3 * width; ++i) out[i] = table[in[i]];
    } else {
      for (int x = 0; x < width; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = table[in[x]];
    }
    in += static_cast<std::size_t>(colours) * width;
  }
}

using Configure = void (*)(libraw_output_params_t& params);

// Opens, decodes and renders with the parameters set by configure; half size, with the
// rotation OpenRaw chose.
bool DecodeInto(const std::string& path, Configure configure, const ToneTable& table,
                Bitmap& bitmap) {
  try {
    const auto processor = OpenRaw(path);
    if (processor == nullptr || !RawWithinPixelLimit(*processor)) return false;
    libraw_output_params_t& params = processor->imgdata.params;
    params.half_size = 1;
    params.output_bps = 16;
    configure(params);
    if (processor->unpack() != LIBRAW_SUCCESS || processor->dcraw_process() != LIBRAW_SUCCESS)
      return false;
    int width = 0, height = 0, colours = 0, bits = 0;
    processor->get_mem_image_format(&width, &height, &colours, &bits);
    if (!WithinPixelLimit(width, height) || (colours != 1 && colours != 3) || bits != 16)
      return false;
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(width) * height * colours);
    if (processor->copy_mem_image(samples.data(), width * colours * 2, /*bgr=*/1) != LIBRAW_SUCCESS)
      return false;
    ToBitmap(samples, width, height, colours, table, bitmap);
    return true;
  } catch (...) {
    return false;  // out of memory, or an error LibRaw let through
  }
}

bool Decode(const std::string& path, Configure configure, const ToneTable& table, Bitmap& bitmap) {
  if (DecodeInto(path, configure, table, bitmap)) return true;
  bitmap.Reset(0, 0);
  return false;
}

}  // namespace

const ToneTable& RawToneTable() {
  static const ToneTable table = [] {
    ToneTable t;
    for (std::size_t v = 0; v < t.size(); ++v) {
      const long long level = RoundHalfEven(255.0 * std::pow(v / 65535.0, 0.45));
      t[v] = static_cast<std::uint8_t>(std::clamp(level, 0LL, 255LL));
    }
    return t;
  }();
  return table;
}

bool RawDecodeHalfSize(Bitmap& bitmap, const std::string& path) {
  return Decode(
      path,
      [](libraw_output_params_t& params) {
        params.gamm[0] = 1.0;  // linear output: the tone table does the gamma
        params.gamm[1] = 1.0;
      },
      RawToneTable(), bitmap);
}

bool RawDecodeCameraDefaults(Bitmap& bitmap, const std::string& path) {
  return Decode(
      path, [](libraw_output_params_t& params) { params.use_camera_wb = 1; }, HighByteTable(),
      bitmap);
}

}  // namespace zelu
