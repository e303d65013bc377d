#include "engine/imaging/resample_hermite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/core/rounding.h"
#include "engine/core/spare_cores.h"
#include "engine/imaging/alpha_mask.h"
#include "engine/imaging/image_proc.h"

namespace zelu {

namespace {

double Hermite(double t) {
  const double a = std::fabs(t);
  if (a >= 1.0) return 0.0;
  return (2.0 * a - 3.0) * (t * t) + 1.0;
}

// Source indexes beyond an edge are mirrored back into the picture.
int MirrorIndex(std::int64_t j, int size) {
  if (j < 0)
    j = -j;
  else if (j >= size)
    j = 2 * std::int64_t{size} - 1 - j;
  return static_cast<int>(std::clamp<std::int64_t>(j, 0, size - 1));
}

// Truncating division by a fixed divisor as a multiply and shift, exact whenever
// numerator * divisor < 2^32. Numerators are weighted sums of bytes, at most
// 255 * divisor, so divisors below 4104 are safe. A divisor is the sum of one index's
// weights: under 256 * (1 + 2 * scale) before rounding, plus at most half a unit for each
// of the under 1030 taps that can carry a weight at all, so it stays below 1300.
class Divider {
 public:
  explicit Divider(std::uint32_t divisor) : multiplier_((std::uint64_t{1} << 32) / divisor + 1) {}
  std::uint32_t operator()(std::uint32_t numerator) const {
    return static_cast<std::uint32_t>((numerator * multiplier_) >> 32);
  }

 private:
  std::uint64_t multiplier_;
};

// The weights of one axis, built once per resample: for each target index `taps` slots
// of source position and weight (unused slots have weight 0), and the divider by the
// sum of its weights.
struct Kernel {
  int taps = 0;
  std::vector<int> position;  // source index times position_step
  std::vector<std::uint32_t> weight;
  std::vector<Divider> divider;
};

Kernel BuildKernel(int source_size, int target_size, int position_step) {
  const double scale = (source_size == 1 || target_size == 1)
                           ? static_cast<double>(target_size) / source_size
                           : static_cast<double>(target_size - 1) / (source_size - 1);
  // A shrink widens the kernel to 1 / scale source samples each side and flattens it.
  const double support = scale >= 1.0 ? 1.0 : 1.0 / scale;
  std::vector<int> index;
  std::vector<std::uint32_t> weight;
  std::vector<std::size_t> first_of(target_size + 1, 0);
  for (int i = 0; i < target_size; ++i) {
    const double centre = i / scale;
    const auto first = static_cast<std::int64_t>(std::floor(centre - support));
    const auto last = static_cast<std::int64_t>(std::ceil(centre + support));
    for (std::int64_t j = first; j <= last; ++j) {
      const double offset = centre - static_cast<double>(j);
      const double w =
          scale >= 1.0 ? Hermite(offset) * 256.0 : Hermite(offset * scale) * 256.0 * scale;
      const auto rounded = static_cast<std::uint32_t>(RoundHalfEven(w));
      if (rounded == 0) continue;
      index.push_back(MirrorIndex(j, source_size));
      weight.push_back(rounded);
    }
    // Past a shrink of about 1/512 every weight rounds to 0, which would leave the
    // pixel black; the nearest source sample stands in for the vanished weights.
    if (index.size() == first_of[i]) {
      index.push_back(MirrorIndex(RoundHalfEven(centre), source_size));
      weight.push_back(1);
    }
    first_of[i + 1] = index.size();
  }

  Kernel kernel;
  for (int i = 0; i < target_size; ++i)
    kernel.taps = std::max(kernel.taps, static_cast<int>(first_of[i + 1] - first_of[i]));
  kernel.position.assign(static_cast<std::size_t>(target_size) * kernel.taps, 0);
  kernel.weight.assign(kernel.position.size(), 0);
  kernel.divider.reserve(target_size);
  for (int i = 0; i < target_size; ++i) {
    std::uint32_t sum = 0;
    const std::size_t slot = static_cast<std::size_t>(i) * kernel.taps;
    for (std::size_t k = first_of[i]; k < first_of[i + 1]; ++k) {
      kernel.position[slot + k - first_of[i]] = index[k] * position_step;
      kernel.weight[slot + k - first_of[i]] = weight[k];
      sum += weight[k];
    }
    kernel.divider.emplace_back(sum);
  }
  return kernel;
}

// Horizontal pass: rows [first, end) of src into the same rows of dst (target width).
template <int kChannels>
void ResampleRows(const Bitmap& src, Bitmap& dst, const Kernel& kernel, int first, int end) {
  for (int y = first; y < end; ++y) {
    const std::uint8_t* in = src.row(y);
    std::uint8_t* out = dst.row(y);
    const int* position = kernel.position.data();
    const std::uint32_t* weight = kernel.weight.data();
    for (int x = 0; x < dst.width(); ++x, out += kChannels) {
      std::uint32_t sum[kChannels] = {};
      for (int k = 0; k < kernel.taps; ++k) {
        const std::uint8_t* sample = in + position[k];
        for (int c = 0; c < kChannels; ++c) sum[c] += weight[k] * sample[c];
      }
      const Divider& divide = kernel.divider[x];
      for (int c = 0; c < kChannels; ++c) out[c] = static_cast<std::uint8_t>(divide(sum[c]));
      position += kernel.taps;
      weight += kernel.taps;
    }
  }
}

// Vertical pass: rows [first, end) of dst from the rows of src their kernel names, whole
// rows at a time so that the loops run over contiguous bytes.
void ResampleColumns(const Bitmap& src, Bitmap& dst, const Kernel& kernel, int first, int end) {
  const std::size_t row_bytes = static_cast<std::size_t>(dst.width()) * dst.bytes_per_pixel();
  std::vector<std::uint32_t> sums(row_bytes);
  for (int y = first; y < end; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const std::size_t slot = static_cast<std::size_t>(y) * kernel.taps;
    for (int k = 0; k < kernel.taps; ++k) {
      const std::uint32_t w = kernel.weight[slot + k];
      if (w == 0) continue;
      const std::uint8_t* in = src.row(kernel.position[slot + k]);
      for (std::size_t i = 0; i < row_bytes; ++i) sums[i] += w * in[i];
    }
    const Divider divide = kernel.divider[y];
    std::uint8_t* out = dst.row(y);
    for (std::size_t i = 0; i < row_bytes; ++i) out[i] = static_cast<std::uint8_t>(divide(sums[i]));
  }
}

// Resamples src into result, keeping src's pixel format.
bool Resample(const Bitmap& src, Bitmap& result, int width, int height) {
  if (src.empty() || !WithinPixelLimit(width, height)) return false;
  if (src.width() < 2 && src.height() < 2) {
    result = src.Clone();
    return true;
  }
  const int channels = src.bytes_per_pixel();
  const Kernel horizontal = BuildKernel(src.width(), width, channels);
  const Kernel vertical = BuildKernel(src.height(), height, 1);
  Bitmap between;
  between.Reset(width, src.height(), src.bits_per_pixel());
  // Rows are independent in each pass: spare cores of the run may take a share.
  constexpr int kRowsAPiece = 32;
  ForEachPiece(src.height(), kRowsAPiece, [&](int first, int end) {
    if (channels == 4)
      ResampleRows<4>(src, between, horizontal, first, end);
    else
      ResampleRows<3>(src, between, horizontal, first, end);
  });
  result.Reset(width, height, src.bits_per_pixel());
  ForEachPiece(height, kRowsAPiece,
               [&](int first, int end) { ResampleColumns(between, result, vertical, first, end); });
  return true;
}

}  // namespace

bool ResampleHermite(Bitmap& bitmap, int width, int height) {
  return RunImageOperation(bitmap, bitmap, [&](const Bitmap& source, Bitmap& result) {
    return Resample(source, result, width, height);
  });
}

bool ResampleHermiteInto(const Bitmap& src, Bitmap& dst, int width, int height) {
  return RunImageOperation(src, dst, [&](const Bitmap& source, Bitmap& result) {
    if (!Resample(source, result, width, height)) return false;
    result.ConvertTo24();
    return true;
  });
}

bool ResampleHermiteWithAlpha(Bitmap& bitmap, int width, int height) {
  try {
    Bitmap mask;
    ExtractAlphaMask(bitmap, mask);
    const bool colours_done = ResampleHermite(bitmap, width, height);
    const bool mask_done = ResampleHermite(mask, width, height);
    ApplyAlphaMask(bitmap, mask, false);
    return colours_done && mask_done;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace zelu
