// Plain words for the system errors users meet when pictures are read and written.
#pragma once

#include <string>

namespace zelu {

// "disk full", "name too long", "permission denied", …; the system's own text otherwise.
std::string SystemErrorText(int error);

}  // namespace zelu
