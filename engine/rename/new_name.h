// The new name of one file by the simple scheme or the custom template.
#pragma once

#include <cstddef>
#include <string>

#include "engine/rename/rename_settings.h"

namespace zelu {

// extension is the list's extension column, has_exif its EXIF mark, index the entry's
// position; the texts of settings are used as they are (the list trims them).
std::string NewName(const RenameSettings& settings, const std::string& path,
                    const std::string& extension, bool has_exif, std::size_t index);

}  // namespace zelu
