// Quality level (0..4) and JPEG-style quality (0..100) to a writer's format parameter.
#pragma once

#include <string_view>

namespace zelu {

int LevelToParameter(std::string_view output_path, int level);
int QualityToParameter(std::string_view output_path, int quality);

}  // namespace zelu
