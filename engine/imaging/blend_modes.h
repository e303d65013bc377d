// The 25 blend modes of the watermark: one integer function per mode and colour channel,
// combining a picture value a with a stamp value b (both 0..255).
#pragma once

#include <array>

#include "engine/core/translate.h"

namespace zelu {

// A blend function; the low byte of its result is the new channel value.
using BlendFunction = int (*)(int a, int b);

enum class BlendChannel { kRed = 0, kGreen = 1, kBlue = 2 };

inline constexpr int kBlendModeCount = 25;

// The names the mode list shows, in mode order (translated where they are shown).
inline constexpr std::array<const char*, kBlendModeCount> kBlendModeNames = {
    TrLater("正常"),     TrLater("正片叠底"), TrLater("滤色"),     TrLater("变暗"),
    TrLater("亮光"),     TrLater("差值"),     TrLater("排除"),     TrLater("取反"),
    TrLater("插值"),     TrLater("图章"),     TrLater("柔光"),     TrLater("强光"),
    TrLater("颜色减淡"), TrLater("颜色加深"), TrLater("柔化减淡"), TrLater("柔化加深"),
    TrLater("添加的"),   TrLater("去除的"),   TrLater("反射"),     TrLater("发光"),
    TrLater("冻结"),     TrLater("加热"),     TrLater("红色"),     TrLater("绿色"),
    TrLater("蓝色")};

// The function of mode (0..kBlendModeCount - 1) for one channel. Modes 22, 23 and 24
// take the stamp's red, green or blue channel and keep the picture's other two. An index
// outside the list (only a hand-written command has one) blends as mode 0.
BlendFunction BlendFunctionFor(BlendChannel channel, int mode);

}  // namespace zelu
