#include "operations/compress/compress_command.h"

#include <array>
#include <string_view>

#include "core/command_text.h"
#include "operations/scheme_text.h"

namespace zelu {

namespace {

constexpr std::array<std::string_view, 4> kSideNames = {"长边", "短边", "宽度", "高度"};

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string CompressSchemeText(const CompressChoice& choice, bool resize_only) {
  std::string text;
  if (choice.size_type == 1) {
    const int percent = ToIntOr(choice.percent, 100);
    text = JoinSchemeText(choice.percent + "%", "t=1,Size=1,px=" + Number(percent));
  } else if (choice.size_type == 2) {
    const std::string size = Number(choice.width) + "*" + Number(choice.height);
    text =
        JoinSchemeText(size, "t=1,Size=2,px=" + Number(choice.width) + "/" + Number(choice.height));
  } else {
    const int pixels = ToIntOr(choice.pixels, 800);
    const int side = choice.side >= 0 && choice.side < 4 ? choice.side : 0;
    text = JoinSchemeText(std::string(kSideNames[side]) + Number(pixels),
                          "t=1,Size=0,px=" + Number(pixels) + "/" + Number(side));
  }
  if (resize_only) return text;
  text += ",SaveQty=" + Number(choice.quality);
  if (choice.limit_on)
    text += ",LimitSize=" + Number(choice.limit_kb) + ",LimitQty=" + Number(choice.lowest_quality);
  return text;
}

std::string SizeLimitSchemeText(int limit_kb, int lowest_quality) {
  return JoinSchemeText(Number(limit_kb) + "KB", "t=7,LimitSize=" + Number(limit_kb) +
                                                     ",LimitQty=" + Number(lowest_quality));
}

}  // namespace zelu
