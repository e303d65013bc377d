/*
 * Edits masks and pictures in place, with bytes running blue, green, red and, in 32-bit bitmaps,
 * alpha. Soften and KeyColourAlpha use the same averaging pass, one over the colour bytes and the
 * other over alpha. ReduceGrey shrinks a mask drawn oversize, and BlendThroughMask reads a mask as
 * inverted coverage to mix a colour into a target. KeyColourAlpha writes a hard 0 or 255 alpha
 * first, then optionally softens it and last shifts it.
 */
#include "engine/imaging/grey_mask.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// One in-place pass of four-corner averaging at distance r over channel_count channels
// starting at first_channel.
void FourCornerPass(Bitmap& bitmap, int r, int first_channel, int channel_count) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  const int bpp = bitmap.bytes_per_pixel();
  const int end_channel = first_channel + channel_count;
  for (int y = 0; y < height; ++y) {
    // Corners past an edge take the edge row or column. Because out belongs to the same bitmap,
    // rows above already hold this pass's results while rows below still hold the earlier values,
    // so another loop order would give a different picture.
    const std::uint8_t* top = bitmap.row(std::max(y - r, 0));
    const std::uint8_t* bottom = bitmap.row(std::min(y + r, height - 1));
    std::uint8_t* out = bitmap.row(y);
    for (int x = 0; x < width; ++x) {
      const int left = std::max(x - r, 0) * bpp;
      const int right = std::min(x + r, width - 1) * bpp;
      for (int c = first_channel; c < end_channel; ++c)
        out[x * bpp + c] = static_cast<std::uint8_t>(
            (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c]) >> 2);
    }
  }
}

}  // namespace

void Lighten(Bitmap& bitmap, int amount) {
  // Leaves three bytes per pixel, which row_bytes below relies on.
  bitmap.ConvertTo24();
  std::array<std::uint8_t, 256> lightened;
  for (int c = 0; c < 256; ++c)
    lightened[c] = static_cast<std::uint8_t>(std::clamp(c + amount, 0, 255));
  const std::size_t row_bytes = static_cast<std::size_t>(bitmap.width()) * 3;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (std::size_t i = 0; i < row_bytes; ++i) p[i] = lightened[p[i]];
  }
}

bool Soften(Bitmap& bitmap, int radius) {
  if (bitmap.height() < 2) return false;
  // A radius below 1 runs no pass and still returns true.
  for (int r = radius; r >= 1; --r) FourCornerPass(bitmap, r, 0, 3);
  return true;
}

void ReduceGrey(Bitmap& bitmap, int factor) {
  if (factor < 2 || factor > 4) return;
  const int bpp = bitmap.bytes_per_pixel();
  Bitmap reduced;
  reduced.Reset(bitmap.width() / factor, bitmap.height() / factor, bitmap.bits_per_pixel());
  for (int y = 0; y < reduced.height(); ++y) {
    std::uint8_t* out = reduced.row(y);
    for (int x = 0; x < reduced.width(); ++x, out += bpp) {
      int sum = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const std::uint8_t* red = bitmap.row(factor * y + dy) + factor * x * bpp + 2;
        for (int dx = 0; dx < factor; ++dx) {
          // Seven whole and two halved samples weigh 8, so the shift by factor suits 3 as well:
          // nine samples of 200 sum to 1600, and 1600 >> 3 is 200.
          const bool halved = factor == 3 && ((dy == 0 && dx == 2) || (dy == 2 && dx == 0));
          sum += halved ? red[dx * bpp] >> 1 : red[dx * bpp];
        }
      }
      // Divisors 4, 8 and 16: the block's size, or nine samples with two of them halved.
      const auto grey = static_cast<std::uint8_t>(sum >> factor);
      out[0] = out[1] = out[2] = grey;
      if (bpp == 4) out[3] = 255;
    }
  }
  bitmap = std::move(reduced);
}

void BlendThroughMask(Bitmap& target, const Bitmap& mask, int x, int y, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue) {
  if (target.empty() || mask.empty()) return;
  // 64-bit, so an x or y near the int limit cannot overflow when the mask's size is added.
  const std::int64_t mask_right = std::int64_t{x} + mask.width() - 1;
  const std::int64_t mask_bottom = std::int64_t{y} + mask.height() - 1;
  if (mask_right < 0 || mask_bottom < 0 || x >= target.width() - 1 || y >= target.height() - 1)
    return;
  const int left = std::clamp(x, 0, target.width() - 1);
  const int right = static_cast<int>(std::clamp<std::int64_t>(mask_right, 0, target.width() - 1));
  const int top = std::clamp(y, 0, target.height() - 1);
  const int bottom =
      static_cast<int>(std::clamp<std::int64_t>(mask_bottom, 0, target.height() - 1));
  const int colour[3] = {blue, green, red};
  const int target_bpp = target.bytes_per_pixel();
  const int mask_bpp = mask.bytes_per_pixel();
  for (int row = top; row <= bottom; ++row) {
    std::uint8_t* t = target.row(row) + left * target_bpp;
    // Skips the part of the mask cut off at the target's top or left edge: with x = -5, left is 0
    // and reading starts at mask column 5.
    const std::uint8_t* m = mask.row(row - y) + (left - x) * mask_bpp;
    // Mask 255 keeps t and 0 gives the colour exactly; t = 100, colour 200 and m = 128 add 127 *
    // 100 / 255 = 49, giving 149. A fourth target byte is left alone.
    for (int column = left; column <= right; ++column, t += target_bpp, m += mask_bpp)
      for (int c = 0; c < 3; ++c)
        t[c] = static_cast<std::uint8_t>(t[c] + (255 - m[c]) * (colour[c] - t[c]) / 255);
  }
}

bool KeyColourAlpha(Bitmap& bitmap, std::uint32_t key_colour, bool adjust, int percent, int radius,
                    bool soften, bool key_opaque) {
  if (bitmap.height() <= 2 * std::int64_t{radius} || bitmap.width() <= 2 * std::int64_t{radius})
    return false;
  try {
    bitmap.ConvertTo32();
  } catch (const std::exception&) {
    return false;
  }
  const std::uint8_t key_red = key_colour & 0xff;
  const std::uint8_t key_green = (key_colour >> 8) & 0xff;
  const std::uint8_t key_blue = (key_colour >> 16) & 0xff;
  const std::uint8_t key_alpha = key_opaque ? 255 : 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 4) {
      const bool is_key = p[0] == key_blue && p[1] == key_green && p[2] == key_red;
      p[3] = is_key ? key_alpha : static_cast<std::uint8_t>(255 - key_alpha);
    }
  }
  // Runs before the shift below, so averaging starts from plain 0 and 255 values and not from
  // shifted, clamped ones.
  if (soften)
    for (int r = radius; r >= 1; --r) FourCornerPass(bitmap, r, 3, 1);
  if (adjust) {
    // Any amount beyond 255 saturates every alpha alike.
    const int amount =
        static_cast<int>(std::clamp(RoundHalfEven(percent * 255.0 / 100.0), -255LL, 255LL));
    // Percent 20 gives an amount of 51: with key_opaque, alpha 0 becomes 51 and 255 stays;
    // otherwise 255 becomes 204 and 0 stays.
    const int change = key_opaque ? amount : -amount;
    for (int y = 0; y < bitmap.height(); ++y) {
      std::uint8_t* p = bitmap.row(y);
      for (int x = 0; x < bitmap.width(); ++x, p += 4)
        p[3] = static_cast<std::uint8_t>(std::clamp(p[3] + change, 0, 255));
    }
  }
  return true;
}

}  // namespace zelu
