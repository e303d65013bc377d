/*
 * Looks up the progress text for an operation code in a fixed table, scanned from the top; the
 * views point at literals, so they stay valid for the whole run.
 */
#include "batch/operation_labels.h"

#include <array>
#include <utility>

namespace zelu {

std::string_view OperationLabel(int code) {
  static constexpr std::array<std::pair<int, std::string_view>, 24> kLabels = {{
      {1, "当前正在进行：自定义批量压缩"},
      {101, "当前正在进行：旺旺批量压缩"},
      {2, "当前正在进行：批量格式转换"},
      {3, "当前正在进行：批量旋转"},
      {4, "当前正在进行：批量添加文字"},
      {5, "当前正在进行：批量添加水印"},
      {7, "当前正在进行：JPEG限制大小"},
      {8, "当前正在进行：自动裁剪"},
      {31, "当前正在进行：自动锐化"},
      {32, "当前正在进行：去噪"},
      {33, "当前正在进行：去雾"},
      {34, "当前正在进行：曝光不足修复"},
      {35, "当前正在进行：过曝修复"},
      {36, "当前正在进行：经典怀旧"},
      {37, "当前正在进行：黑白照片"},
      {38, "当前正在进行：底片效果"},
      {51, "当前正在进行：自动补光"},
      {52, "当前正在进行：数码加光"},
      {53, "当前正在进行：数码减光"},
      {54, "当前正在进行：自动色阶"},
      {55, "当前正在进行：色彩均衡化"},
      {56, "当前正在进行：白平衡"},
      {57, "当前正在进行：自动对比度"},
      {0, ""},
  }};
  for (const auto& [known, label] : kLabels)
    if (known == code && !label.empty()) return label;
  // Code 0 ends here as well as unlisted codes such as 6, because its empty label fails the test
  // above.
  return {};
}

}  // namespace zelu
