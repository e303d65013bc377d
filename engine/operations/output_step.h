// The output naming step as the operations use it: a path to write to, or the end of the
// picture when the overwrite answer skips it or stops the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "batch/executor.h"

namespace zelu {

// The output path for an output named after base_path (the source path when empty).
// Nothing when the picture is skipped, or when the run is to stop (then the stop is
// already requested).
std::optional<std::string> OutputPathOrEnd(ExecutorContext& context, bool save_as_jpeg,
                                           bool is_last, std::string_view base_path = {});

// The source path when SaveExif is on, else empty: the picture whose EXIF block a JPEG
// output carries.
std::string ExifSource(const ExecutorContext& context);

}  // namespace zelu
