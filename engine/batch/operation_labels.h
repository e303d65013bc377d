// The label a run shows while a command of each operation code runs.
#pragma once

#include <string_view>

namespace zelu {

inline constexpr std::string_view kRunStartLabel = "当前正在进行：批量处理";

// Empty for codes outside the catalogue.
std::string_view OperationLabel(int code);

}  // namespace zelu
