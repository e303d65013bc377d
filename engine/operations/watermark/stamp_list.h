// The watermark's stamp list "brStamp.qpt": one stamp picture path per line, offered by
// the dialog.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/line_list_file.h"

namespace zelu {

inline constexpr std::size_t kStampListLimit = 20;

// Loads the list, keeping the first kStampListLimit entries whose files still exist. False
// as LineListFile::Load.
bool LoadStampList(LineListFile& list);

// A stamp picked with "选择水印": put at the top of the list unless the list already
// holds it. Returns the entry to select (0, or where it already was).
int RememberStamp(std::vector<std::string>& stamps, const std::string& path);

}  // namespace zelu
