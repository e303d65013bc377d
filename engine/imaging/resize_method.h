// The two ways pictures are resized: the fast bilinear resize and the Hermite filter.
#pragma once

namespace zelu {

// CompressFunc of the settings: 0 fast, 1 high quality.
enum class ResizeMethod { kFast = 0, kHighQuality = 1 };

}  // namespace zelu
