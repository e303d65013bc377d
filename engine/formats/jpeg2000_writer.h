// JPEG 2000 through OpenJPEG: a JP2 file for ".jp2", a bare code stream otherwise.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// Fidelity target in dB of peak signal-to-noise ratio for a JPEG-style quality below 100:
// 25 + 20 x quality / 100, about what a JPEG of that quality keeps (quality 85 gives 42 dB).
double Jpeg2000TargetPsnr(int quality);

// bitmap is 24-bit. quality 100 and above is lossless (the reversible 5/3 wavelet); below,
// the irreversible 9/7 wavelet with the fidelity target above. The container follows the
// extension of output_path.
bool EncodeJpeg2000(const Bitmap& bitmap, int quality, std::string_view output_path,
                    std::vector<std::uint8_t>& out);

}  // namespace zelu
