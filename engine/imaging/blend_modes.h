// The 25 blend modes of the watermark: one integer function per mode and colour channel,
// combining a picture value a with a stamp value b (both 0..255).
#pragma once

#include <array>
#include <string_view>

namespace zelu {

// A blend function; the low byte of its result is the new channel value.
using BlendFunction = int (*)(int a, int b);

enum class BlendChannel { kRed = 0, kGreen = 1, kBlue = 2 };

inline constexpr int kBlendModeCount = 25;

// The names the mode list shows, in mode order.
inline constexpr std::array<std::string_view, kBlendModeCount> kBlendModeNames = {
    "正常", "正片叠底", "滤色", "变暗",     "亮光",     "差值",     "排除",     "取反",   "插值",
    "图章", "柔光",     "强光", "颜色减淡", "颜色加深", "柔化减淡", "柔化加深", "添加的", "去除的",
    "反射", "发光",     "冻结", "加热",     "红色",     "绿色",     "蓝色"};

// The function of mode (0..kBlendModeCount - 1) for one channel. Modes 22, 23 and 24
// take the stamp's red, green or blue channel and keep the picture's other two. An index
// outside the list (only a hand-written command has one) blends as mode 0.
BlendFunction BlendFunctionFor(BlendChannel channel, int mode);

}  // namespace zelu
