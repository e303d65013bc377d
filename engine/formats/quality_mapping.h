// Quality level (0..4) and JPEG-style quality (0..100) to a writer's format parameter.
#pragma once

#include <string_view>

#include "engine/formats/file_types.h"

namespace zelu {

int LevelToParameter(FileTypeCode output_type, int level);
int QualityToParameter(FileTypeCode output_type, int quality);
// The same, the type named by the path's extension.
int LevelToParameter(std::string_view output_path, int level);
int QualityToParameter(std::string_view output_path, int quality);

}  // namespace zelu
