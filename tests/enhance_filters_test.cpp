// Every enhancement and white-balance filter against a plain per-pixel reading of its
// formulas, on uneven pictures whose rows are padded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/imaging/auto_contrast.h"
#include "engine/imaging/auto_levels.h"
#include "engine/imaging/black_white.h"
#include "engine/imaging/colour_equalize.h"
#include "engine/imaging/defog.h"
#include "engine/imaging/digital_light.h"
#include "engine/imaging/exposure_fix.h"
#include "engine/imaging/fill_light.h"
#include "engine/imaging/median_denoise.h"
#include "engine/imaging/negative.h"
#include "engine/imaging/reference_white_balance.h"
#include "engine/imaging/sharpen_auto.h"
#include "engine/imaging/vintage.h"
#include "engine/imaging/white_balance.h"
#include "enhance_pictures.h"

namespace zelu {
namespace {

using test::Bgr;
using test::PixelAt;
using test::SetPixel;

// ---- Reference arithmetic, written straight from the formulas ----

// Nearest integer, a half to the even neighbour (the default rounding mode).
long long Nearest(long double x) { return std::llrint(x); }

// Index 0, 1, 2 means blue, green, red, the order of the bytes in a pixel. Every per-channel array
// below is indexed the same way.
int Channel(const Bgr& c, int k) { return k == 0 ? c.blue : k == 1 ? c.green : c.red; }
// The conditional yields the field itself, not a copy, so the assignment writes into c.
void SetChannel(Bgr& c, int k, int v) { (k == 0 ? c.blue : k == 1 ? c.green : c.red) = v; }
// The mean is truncated: (180 + 140 + 30) / 3 = 116. A pixel whose channels add up to 1 or 2 has
// level 0 without being black.
int Level(const Bgr& c) { return (c.red + c.green + c.blue) / 3; }

// Applies f to every pixel of a copy of the picture.
Bitmap MapPixels(const Bitmap& in, const std::function<Bgr(Bgr)>& f) {
  // Reads come from the input and writes go to the copy, so a caller may assign the result back to
  // its own input, as the exposure passes do.
  Bitmap out = in.Clone();
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) SetPixel(out, x, y, f(PixelAt(in, x, y)));
  return out;
}

// The darkest and brightest values a stretch keeps; what lies outside them is clipped to 0 or 255.
struct Cuts {
  int lo;
  int hi;
};

Cuts TailCuts(const std::array<long long, 256>& h, long long n) {
  // A quarter of a percent of the pixels may be clipped at each end. With 200 pixels the 0.5
  // rounds to the even 0, both loops stop at their first step and the cuts stay 0 and 255.
  const long long thr = Nearest(static_cast<long double>(n) / 400);
  // The defaults also serve when a loop ends without a hit: if all pixels are 255, the sum is
  // still 0 when i = 255 is checked, and lo stays 0.
  Cuts cuts{0, 255};
  long long sum = 0;
  for (int i = 0; i <= 255; ++i) {
    // The sum is tested before h[i] is added, so it covers the values below i and the cut is the
    // one before. With 200 pixels each of 50 and 150 and a threshold of 1, the hit comes at i = 51
    // and lo becomes 50.
    if (sum >= thr) {
      cuts.lo = std::max(0, i - 1);
      break;
    }
    sum += h[i];
  }
  sum = 0;
  for (int i = 255; i >= 0; --i) {
    // The mirror image from above: in the same example the hit comes at i = 149 and hi becomes
    // 150.
    if (sum >= thr) {
      cuts.hi = std::min(255, i + 1);
      break;
    }
    sum += h[i];
  }
  return cuts;
}

int Curve(int v, int x0, int x1) {
  // Two straight pieces run from (x0, 0) through (xm, 127) to (x1, 255), with slopes in 1/65536.
  // For cuts 50 and 150 the upper slope is 128 x 65536 / 50 = 167772, so 150 gives (50 x 167772 +
  // 127 x 65536) >> 16 = 254, just short of 255.
  const int xm = (x0 + x1) / 2;
  const int ym = 127;
  // A piece of zero width gets slope 0 instead of a division by zero. This happens when the cuts
  // are equal, and for the lower piece also when they are neighbours.
  const int s1 = xm == x0 ? 0 : static_cast<int>(Nearest((ym - 0) * 65536.0L / (xm - x0)));
  const int s2 = x1 == xm ? 0 : static_cast<int>(Nearest((255 - ym) * 65536.0L / (x1 - xm)));
  // Makes the middle exact, and gives 127 for a picture of one value, where both slopes are 0.
  if (v == xm) return ym;
  // Values below x0 make the product negative; it is raised to 0 before the shift.
  if (v < xm) return std::min(255, std::max(0, (v - x0) * s1 + 0 * 65536) >> 16);
  return std::min(255, std::max(0, (v - xm) * s2 + ym * 65536) >> 16);
}

Bitmap RefAutoContrast(const Bitmap& in) {
  std::array<long long, 256> h{};
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) ++h[Level(PixelAt(in, x, y))];
  const Cuts cuts = TailCuts(h, static_cast<long long>(in.width()) * in.height());
  return MapPixels(in, [&](Bgr c) {
    const int level = Level(c);
    // Avoids dividing by a level of 0. Channels of 1 or 2 in such a pixel become 0 as well.
    if (level == 0) return Bgr{0, 0, 0};
    const int v = Curve(level, cuts.lo, cuts.hi);
    // All channels scale by the same v / level, which roughly keeps the hue. For blue 30, green
    // 100, red 200 the level is 110 and v is 127, so red becomes 200 x 127 / 110 = 230. A strong
    // channel can pass 255, hence the limit.
    return Bgr{std::min(255, c.blue * v / level), std::min(255, c.green * v / level),
               std::min(255, c.red * v / level)};
  });
}

Bitmap RefAutoLevels(const Bitmap& in) {
  std::array<Cuts, 3> cuts;
  // Each channel gets its own histogram and cuts, so unlike the contrast stretch this one can
  // shift colours: a uniform (30, 100, 200) turns into grey 127.
  for (int k = 0; k < 3; ++k) {
    std::array<long long, 256> h{};
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < in.width(); ++x) ++h[Channel(PixelAt(in, x, y), k)];
    cuts[k] = TailCuts(h, static_cast<long long>(in.width()) * in.height());
  }
  return MapPixels(in, [&](Bgr c) {
    for (int k = 0; k < 3; ++k) SetChannel(c, k, Curve(Channel(c, k), cuts[k].lo, cuts[k].hi));
    return c;
  });
}

Bitmap RefColorEqualize(const Bitmap& in) {
  const double n = static_cast<double>(in.width()) * in.height();
  std::array<std::array<int, 256>, 3> tables;
  for (int k = 0; k < 3; ++k) {
    std::array<double, 256> p{};
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < in.width(); ++x) p[Channel(PixelAt(in, x, y), k)] += 1;
    // Shares are summed as doubles rather than dividing integer counts at the end. The order of
    // these steps matters, because a sum near a half may round to either side.
    for (double& share : p) share = share / n;
    // A value maps to 255 times the share of pixels at or below it, so 0 need not stay 0: in a
    // half black picture it becomes 127.5, rounded to 128.
    tables[k][0] = static_cast<int>(Nearest(255.0L * p[0]));
    for (int i = 0; i <= 254; ++i) {
      p[i + 1] = p[i] + p[i + 1];
      tables[k][i + 1] = static_cast<int>(Nearest(255.0L * p[i + 1]));
    }
  }
  return MapPixels(in, [&](Bgr c) {
    for (int k = 0; k < 3; ++k) SetChannel(c, k, tables[k][Channel(c, k)]);
    return c;
  });
}

Bitmap RefAutoFillLight(const Bitmap& in) {
  const Bitmap equalised = RefColorEqualize(in);
  Bitmap out = in.Clone();
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      Bgr c = PixelAt(in, x, y);
      const Bgr e = PixelAt(equalised, x, y);
      // Seven parts original and one part equalised, truncated. In a half black picture 0 becomes
      // (0 + 128) >> 3 = 16.
      for (int k = 0; k < 3; ++k) SetChannel(c, k, (7 * Channel(c, k) + Channel(e, k)) >> 3);
      SetPixel(out, x, y, c);
    }
  return out;
}

Bitmap RefDigitalLight(const Bitmap& in, int amount) {
  // The change grows from 0 at black to the full amount at the knee, then falls back to 0 at 255.
  // For +10, level 42 aims at 52: the gain is 52 x 65536 / 42 = 81139, and 42 x 81139 >> 16 = 51.
  const int knee = amount > 0 ? 42 : 213;
  std::array<std::uint32_t, 256> g{};
  for (int i = 1; i <= knee; ++i)
    g[i] = static_cast<std::uint32_t>(
        std::clamp(i + static_cast<int>(Nearest(static_cast<long double>(amount) * i / knee)), 0,
                   255) *
        65536 / i);
  for (int i = knee + 1; i <= 255; ++i)
    g[i] = static_cast<std::uint32_t>(
        std::clamp(i + static_cast<int>(
                           Nearest(static_cast<long double>(amount) * (255 - i) / (255 - knee))),
                   0, 255) *
        65536 / i);
  return MapPixels(in, [&](Bgr c) {
    // The gain is chosen by level and shared by the channels. Level 0 has gain 0, so its channels
    // all become 0. The largest possible product, 255 x 255 x 65536, fits 32 unsigned bits but
    // would overflow a signed int.
    const std::uint32_t gain = g[Level(c)];
    for (int k = 0; k < 3; ++k)
      SetChannel(c, k,
                 static_cast<int>(std::min<std::uint32_t>(
                     255, (static_cast<std::uint32_t>(Channel(c, k)) * gain) >> 16)));
    return c;
  });
}

Bitmap RefDefog(const Bitmap& in, int strength) {
  // Both weights are truncated, so they can add up to 65535 instead of 65536. Strength 73 gives
  // 17694 + 47841, and white comes out as 254.
  const int keep = ((100 - strength) * 65536) / 100;
  const int blend = (strength * 65536) / 100;
  return MapPixels(in, [&](Bgr c) {
    for (int k = 0; k < 3; ++k) {
      const int v = Channel(c, k);
      // An S-curve that darkens the lower half and mirrors that in the upper half. At strength 50,
      // 64 bends to 4096 / 127 = 32 and averages to 48; 200 bends to 255 - 3025 / 127 = 232 and
      // averages to 216.
      const int s = v < 128 ? (v * v) / 127 : 255 - ((255 - v) * (255 - v)) / 127;
      SetChannel(c, k, (s * blend + v * keep) >> 16);
    }
    return c;
  });
}

int ExposureK(const Bgr& c, int s) {
  // The weight grows with the pixel's distance from white. The cap keeps 25500 - k from going
  // negative: at strength 85, w is 34 and black would reach 765 x 34 = 26010.
  const int w = (4 * s) / 10;
  return std::min(25500, (765 - (c.red + c.green + c.blue)) * w);
}

void DarkeningPass(Bitmap& b, int s) {
  b = MapPixels(b, [&](Bgr c) {
    const int k = ExposureK(c, s);
    for (int i = 0; i < 3; ++i) {
      const int x = Channel(c, i);
      // A mix of x squared / 255, which is darker, and x itself. Bright pixels have a small k and
      // so take more of the squared part.
      SetChannel(c, i, ((x * x) / 255 * (25500 - k) + x * k) / 25500);
    }
    return c;
  });
}

void BrighteningPass(Bitmap& b, int s) {
  // Lifts mid values and leaves 0 and 255 in place; it is applied twice below. At strength 30,
  // grey 128 has k = 381 x 12 = 4572, u(u(128)) = u(192) = 240, and the mix gives 148.
  auto u = [](int y) { return 2 * y - (y * y) / 255; };
  b = MapPixels(b, [&](Bgr c) {
    const int k = ExposureK(c, s);
    for (int i = 0; i < 3; ++i) {
      const int x = Channel(c, i);
      SetChannel(c, i, (u(u(x)) * k + x * (25500 - k)) / 25500);
    }
    return c;
  });
}

Bitmap RefExposureFix(const Bitmap& in, bool over, int strength, bool blend) {
  // Darkening gets stronger as k gets smaller, so the strength is turned round: 30 becomes 80 and
  // 85 becomes 25. It must happen before the halving below.
  if (over) strength = 110 - strength;
  Bitmap b = in.Clone();
  if (!blend) {
    if (over) {
      DarkeningPass(b, strength);
    } else {
      BrighteningPass(b, strength);
    }
    return b;
  }
  // Three versions are blended. For over-exposure c stays the untouched input, for under-exposure
  // a does; b always gets a pass at half strength.
  Bitmap a = in.Clone();
  Bitmap c = in.Clone();
  if (over) {
    DarkeningPass(a, strength);
    DarkeningPass(b, strength / 2);
  } else {
    BrighteningPass(c, strength);
    BrighteningPass(b, strength / 2);
  }
  Bitmap out = in.Clone();
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      Bgr result;
      // Above 128, c is first raised by a tenth, limited to 255, and the weights are 67, 4.5 and
      // 27 percent; otherwise they are 67, 6 and 27. Neither set reaches 100 percent for white:
      // three times 255 gives 2511750 / 10000 = 251.
      for (int k = 0; k < 3; ++k) {
        const int av = Channel(PixelAt(a, x, y), k);
        const int bv = Channel(PixelAt(b, x, y), k);
        const int cv = Channel(PixelAt(c, x, y), k);
        SetChannel(result, k,
                   cv > 128 ? (std::min(25500, 110 * cv) * 67 + 450 * av + 2700 * bv) / 10000
                            : (6 * av + 67 * cv + 27 * bv) / 100);
      }
      SetPixel(out, x, y, result);
    }
  return out;
}

Bitmap RefVintage(const Bitmap& in) {
  return MapPixels(in, [](Bgr c) {
    const int l = Level(c);
    auto tinted = [l](int t, int lift) {
      // A burn of the level with the tint t, kept within 0 and 255 with the lift added before the
      // upper limit. Level 0 is handled apart to avoid the division.
      const int d = l == 0 ? 0 : std::min(255, std::max(0, 255 - ((255 - t) * 256) / l) + lift);
      // Moves 140/255 of the way towards the tinted value, truncating towards zero. Blue at level
      // 128: d = 255 - 152 = 103, and 128 - 13 = 115.
      return l + (d - l) * 140 / 255;
    };
    return Bgr{tinted(179, 0), tinted(211, 5), tinted(225, 5)};
  });
}

Bitmap RefBlackWhite(const Bitmap& in) {
  return MapPixels(in, [](Bgr c) {
    // 21845 is 65536 / 3 rounded down, so a grey v gives 65535 x v >> 16: every grey above 0 drops
    // by one, and white becomes 254.
    const int g = ((c.red + c.green + c.blue) * 21845) >> 16;
    return Bgr{g, g, g};
  });
}

Bitmap RefNegative(const Bitmap& in) {
  return MapPixels(in, [](Bgr c) { return Bgr{255 - c.blue, 255 - c.green, 255 - c.red}; });
}

// The median filters: window lists in the stated orders, a stable insertion sort of
// the levels, and the first window pixel of the median level.
Bitmap RefMedian(const Bitmap& in, int reach, bool cross) {
  const int w = in.width();
  const int h = in.height();
  Bitmap out = in.Clone();
  // A picture that can't hold one full window, in width or in height, comes back unchanged.
  if (w < 2 * reach + 1 || h < 2 * reach + 1) return out;
  // The 3-pixel window runs to the edge, with outside positions clamped to the nearest border
  // pixel. The 5-pixel window leaves two rows and columns on each side as they were, so the
  // clamping never acts there.
  const int margin = reach == 1 ? 0 : 2;
  for (int y = margin; y < h - margin; ++y)
    for (int x = margin; x < w - margin; ++x) {
      // The order of the offsets is part of the result: among window pixels that share the median
      // level, the first one listed wins. All lists go row by row, left to right.
      std::vector<std::pair<int, int>> offsets;
      if (cross && reach == 1) {
        offsets = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
      } else if (cross) {
        offsets = {{0, -2}, {0, -1}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
      } else {
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) offsets.push_back({dx, dy});
      }
      std::vector<Bgr> window;
      for (const auto& [dx, dy] : offsets)
        window.push_back(PixelAt(in, std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1)));
      std::vector<int> levels;
      for (const Bgr& c : window) levels.push_back(Level(c));
      // Sorting a copy keeps levels[i] paired with window[i] for the search below.
      std::vector<int> sorted = levels;
      for (std::size_t i = 1; i < sorted.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j)
          std::swap(sorted[j - 1], sorted[j]);
      const int median = sorted[(sorted.size() - 1) / 2];
      // A whole window pixel is copied, so no new colour arises. Different colours can share a
      // level, such as pure red 30 and pure green 30 at level 10, which is why the first match
      // matters.
      for (std::size_t i = 0; i < window.size(); ++i)
        if (levels[i] == median) {
          SetPixel(out, x, y, window[i]);
          break;
        }
    }
  return out;
}

Bitmap RefReferenceWhiteBalance(const Bitmap& in, int r, int g, int b) {
  const int l = (r + g + b) / 3;
  // The reference's level picks one of five target greys; 116 falls in the middle band and gives
  // 128.
  const int t = l < 21 ? 0 : l < 86 ? 45 : l < 171 ? 128 : l < 236 ? 210 : 255;
  // Arguments arrive as red, green, blue but are stored in the channel index order.
  const std::array<int, 3> reference = {b, g, r};
  return MapPixels(in, [&](Bgr c) {
    for (int k = 0; k < 3; ++k) {
      const int v = reference[k];
      // The low gain maps 0..v onto 0..t, the high gain v..255 onto t..255. For v = 180 and t =
      // 128 the low gain is 46603, and 180 x 46603 >> 16 = 127. The special cases avoid a division
      // by zero; with v = 255 the high piece is never entered.
      const long long gl = v == 0 ? 0 : Nearest(t * 65536.0L / v);
      const long long gh = v == 255 ? 255 : Nearest((255 - t) * 65536.0L / (255 - v));
      const int x = Channel(c, k);
      SetChannel(c, k,
                 x <= v ? static_cast<int>(std::min(255LL, (x * gl) >> 16))
                        : static_cast<int>(255 - (((255 - x) * gh) >> 16)));
    }
    return c;
  });
}

Bitmap ApplyGains(const Bitmap& in, const std::array<double, 3>& gain) {
  return MapPixels(in, [&](Bgr c) {
    for (int k = 0; k < 3; ++k)
      SetChannel(c, k,
                 static_cast<int>(std::clamp(std::trunc(Channel(c, k) * gain[k]), 0.0, 255.0)));
    return c;
  });
}

Bitmap RefGrayWorld(const Bitmap& in) {
  std::array<double, 3> mean{};
  for (int k = 0; k < 3; ++k) {
    double sum = 0;
    double count = 0;
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < in.width(); ++x)
        if (const int v = Channel(PixelAt(in, x, y), k); v != 0) {
          sum += v;
          count += 1;
        }
    mean[k] = sum / count;
  }
  // The channel with the highest mean keeps gain 1 and the others are raised to it, so no gain is
  // below 1.
  const double m = std::max({mean[0], mean[1], mean[2]});
  return ApplyGains(in, {m / mean[0], m / mean[1], m / mean[2]});
}

bool RefIsWhite(Bgr c) {
  const double r = c.red / 255.0;
  const double g = c.green / 255.0;
  const double b = c.blue / 255.0;
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  const double l = (mx + mn) / 2;
  double s = 0;
  double h = 0;
  // For a pure grey both saturation and hue stay 0, outside the excluded bands, so lightness alone
  // decides: 179 counts as white, 178 does not.
  if (mx != mn) {
    s = l < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
    // On a tie for the maximum, red is taken before green and green before blue.
    if (r == mx) {
      h = (g - b) / (mx - mn);
    } else if (g == mx) {
      h = (b - r) / (mx - mn) + 2;
    } else {
      h = (r - g) / (mx - mn) + 4;
    }
    h /= 6;
    // Hue is a share of the full circle. With red highest and blue above green it comes out
    // negative and wraps round.
    if (h < 0) h += 1;
  }
  const bool excluded =
      (h >= 0.01 && h <= 0.04) || (h >= 0.35 && h <= 0.50) || (h >= 0.57 && h <= 0.59);
  return s < 0.3 && l > 0.7 && !excluded;
}

Bitmap RefAutoWhite(const Bitmap& in) {
  std::array<double, 3> sum{};
  double count = 0;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x)
      if (const Bgr c = PixelAt(in, x, y); RefIsWhite(c)) {
        for (int k = 0; k < 3; ++k) sum[k] += Channel(c, k);
        count += 1;
      }
  std::array<double, 3> gain;
  // Without any white pixel the mean is taken as 255, so each gain is 1 and the picture stays as
  // it is. A mean never exceeds 255, so no channel is darkened.
  for (int k = 0; k < 3; ++k) gain[k] = 255 / (count > 0 ? sum[k] / count : 255.0);
  return ApplyGains(in, gain);
}

// ---- The comparisons ----

struct Fixture {
  std::string name;
  Bitmap picture;
};

// Uneven pictures; widths make rows end in padding.
std::vector<Fixture> Fixtures() {
  std::vector<Fixture> fixtures;
  fixtures.push_back({"noise 37x23", test::NoisePicture(37, 23, 1)});
  // A range of 70 to 180 leaves both ends of the histogram empty, which puts the stretch cuts well
  // inside 0..255.
  fixtures.push_back({"narrow noise 41x29", test::NoisePicture(41, 29, 2, 70, 180)});
  fixtures.push_back({"dark noise 33x31", test::NoisePicture(33, 31, 3, 0, 60)});
  fixtures.push_back({"bright noise 35x30", test::NoisePicture(35, 30, 4, 170, 255)});
  fixtures.push_back({"gradient 50x21", test::PictureOf(50, 21, [](int x, int y) {
                        return Bgr{x * 5, y * 12, (x * y) % 256};
                      })});
  return fixtures;
}

// The filter changes its argument in place, the reference returns a new picture; a case without a
// reference must never be used for a comparison with the formulas.
struct FilterCase {
  std::string name;
  std::function<void(Bitmap&)> filter;
  std::function<Bitmap(const Bitmap&)> reference;
};

std::vector<FilterCase> FilterCases() {
  std::vector<FilterCase> cases = {
      {"AutoContrast", AutoContrast, RefAutoContrast},
      {"AutoLevels", AutoLevels, RefAutoLevels},
      {"ColorEqualize", [](Bitmap& b) { ColorEqualize(b); }, RefColorEqualize},
      {"AutoFillLight", AutoFillLight, RefAutoFillLight},
      {"Vintage", Vintage, RefVintage},
      {"BlackWhite", BlackWhite, RefBlackWhite},
      {"Negative", Negative, RefNegative},
      {"GrayWorldBalance", [](Bitmap& b) { GrayWorldBalance(b); }, RefGrayWorld},
      {"AutoWhiteBalance", AutoWhiteBalance, RefAutoWhite},
  };
  // Both signs are needed, since each uses its own knee.
  for (const int amount : {10, -10, 37, -90}) {
    cases.push_back({"DigitalLight " + std::to_string(amount),
                     [amount](Bitmap& b) { DigitalLight(b, amount); },
                     [amount](const Bitmap& b) { return RefDigitalLight(b, amount); }});
  }
  // Strength 0 has weight 0 on the curve and returns the input; 100 gives the curve alone.
  for (const int strength : {0, 50, 73, 100}) {
    cases.push_back({"Defog " + std::to_string(strength),
                     [strength](Bitmap& b) { Defog(b, strength); },
                     [strength](const Bitmap& b) { return RefDefog(b, strength); }});
  }
  for (const bool over : {false, true})
    for (const bool blend : {false, true})
      for (const int strength : {30, 40, 85}) {
        // The strength and flags are captured by value because the functions are called after
        // these loops have ended. Strength 85 reaches the cap in ExposureK for black when
        // brightening.
        cases.push_back(
            {"ExposureFix over " + std::to_string(over) + " blend " + std::to_string(blend) +
                 " strength " + std::to_string(strength),
             [=](Bitmap& b) { ExposureFix(b, over, strength, blend); },
             [=](const Bitmap& b) { return RefExposureFix(b, over, strength, blend); }});
      }
  for (const bool cross : {true, false}) {
    cases.push_back({"MedianDenoise3 cross " + std::to_string(cross),
                     [cross](Bitmap& b) { MedianDenoise3(b, cross); },
                     [cross](const Bitmap& b) { return RefMedian(b, 1, cross); }});
    cases.push_back({"MedianDenoise5 cross " + std::to_string(cross),
                     [cross](Bitmap& b) { MedianDenoise5(b, cross); },
                     [cross](const Bitmap& b) { return RefMedian(b, 2, cross); }});
  }
  // Written blue, green, red. The third colour has a channel at 0 and one at 255, which takes both
  // division guards; the targets reached are 128, 0, 128, 255 and 45.
  for (const Bgr reference : std::vector<Bgr>{
           {30, 140, 180}, {10, 10, 10}, {0, 255, 77}, {240, 250, 245}, {60, 90, 20}}) {
    cases.push_back({"ReferenceWhiteBalance " + ::testing::PrintToString(reference),
                     [reference](Bitmap& b) {
                       ReferenceWhiteBalance(b, static_cast<std::uint8_t>(reference.red),
                                             static_cast<std::uint8_t>(reference.green),
                                             static_cast<std::uint8_t>(reference.blue));
                     },
                     [reference](const Bitmap& b) {
                       return RefReferenceWhiteBalance(b, reference.red, reference.green,
                                                       reference.blue);
                     }});
  }
  return cases;
}

TEST(EnhancementFilters, MatchThePlainFormulasOnUnevenPictures) {
  const std::vector<Fixture> fixtures = Fixtures();
  for (const FilterCase& filter_case : FilterCases())
    for (const Fixture& fixture : fixtures) {
      SCOPED_TRACE(filter_case.name + " on " + fixture.name);
      const Bitmap expected = filter_case.reference(fixture.picture);
      // Each filter gets its own clone, so the fixtures stay unchanged for the following cases.
      Bitmap actual = fixture.picture.Clone();
      filter_case.filter(actual);
      EXPECT_TRUE(testing::SamePixels(actual, expected));
    }
}

TEST(EnhancementFilters, RunOnSeveralThreadsAtOnce) {
  std::vector<FilterCase> cases = FilterCases();
  // Added with an empty reference, which is enough here: results are compared with a
  // single-threaded run of the same filter.
  cases.push_back({"SharpenAuto", [](Bitmap& b) { SharpenAuto(b); }, {}});
  const Bitmap source = test::NoisePicture(64, 48, 11, 30, 220);
  for (const FilterCase& filter_case : cases) {
    SCOPED_TRACE(filter_case.name);
    Bitmap alone = source.Clone();
    filter_case.filter(alone);
    std::vector<Bitmap> copies;
    // All copies are in place before a thread starts, since a growing vector could move the
    // elements the threads refer to.
    for (int i = 0; i < 4; ++i) copies.push_back(source.Clone());
    {
      // The threads join when this block closes, so the comparison below sees finished pictures.
      std::vector<std::jthread> threads;
      for (Bitmap& copy : copies) threads.emplace_back([&] { filter_case.filter(copy); });
    }
    for (const Bitmap& copy : copies) EXPECT_TRUE(testing::SamePixels(copy, alone));
  }
}

TEST(EnhancementFilters, LeaveRowPaddingAlone) {
  for (const FilterCase& filter_case : FilterCases()) {
    SCOPED_TRACE(filter_case.name);
    // 5 x 6 still holds one 5-pixel window, so the larger median filters really run here.
    Bitmap bitmap = test::NoisePicture(5, 6, 9);  // 15 bytes of pixels, 1 of padding a row
    for (int y = 0; y < bitmap.height(); ++y) bitmap.row(y)[15] = 0xA5;
    filter_case.filter(bitmap);
    for (int y = 0; y < bitmap.height(); ++y) EXPECT_EQ(bitmap.row(y)[15], 0xA5) << "row " << y;
  }
}

TEST(EnhancementFilters, EmptyPicturesAreLeftAlone) {
  for (const FilterCase& filter_case : FilterCases()) {
    SCOPED_TRACE(filter_case.name);
    Bitmap bitmap;
    filter_case.filter(bitmap);
    EXPECT_TRUE(bitmap.empty());
  }
  // These two also report the outcome, and a picture without pixels counts as a failure.
  Bitmap empty;
  EXPECT_FALSE(ColorEqualize(empty));
  EXPECT_FALSE(GrayWorldBalance(empty));
}

TEST(EnhancementFilters, DigitalLightOfZeroReportsFailureAndChangesNothing) {
  Bitmap bitmap = test::NoisePicture(7, 5, 3);
  const Bitmap before = bitmap.Clone();
  EXPECT_FALSE(DigitalLight(bitmap, 0));
  EXPECT_TRUE(testing::SamePixels(bitmap, before));
}

TEST(EnhancementFilters, DenoiseSkipsPicturesSmallerThanTheWindow) {
  // Each size is one pixel short in one direction, showing that either direction alone is enough
  // to skip the filter.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{2, 9}, {9, 2}}) {
    Bitmap bitmap = test::NoisePicture(width, height, 4);
    const Bitmap before = bitmap.Clone();
    MedianDenoise3(bitmap, true);
    EXPECT_TRUE(testing::SamePixels(bitmap, before));
  }
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{4, 9}, {9, 4}}) {
    Bitmap bitmap = test::NoisePicture(width, height, 5);
    const Bitmap before = bitmap.Clone();
    MedianDenoise5(bitmap, false);
    EXPECT_TRUE(testing::SamePixels(bitmap, before));
  }
}

}  // namespace
}  // namespace zelu
