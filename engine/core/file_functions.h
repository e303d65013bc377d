// Small file and text helpers shared across the engine.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelu {

using FileTime = std::chrono::system_clock::time_point;

// Size in bytes; -1 for a folder or a missing file.
std::int64_t FileSize(const std::string& path);
// Modification time with full precision; the current time when the file is not found.
FileTime FileDate(const std::string& path);
// Sets the modification time (access time left as it is); false on failure.
bool SetFileDate(const std::string& path, FileTime time);

// Decimal digits left-padded with "0" to width; wider numbers are written in full.
std::string ZeroPad(long long number, int width);

// Appends "/" unless the path is empty or already ends with one.
std::string AddTrailingSeparator(std::string_view path);
// Removes one trailing "/".
std::string RemoveTrailingSeparator(std::string_view path);

// Every occurrence of pattern, left to right, without overlap; an empty pattern changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

}  // namespace zelu
