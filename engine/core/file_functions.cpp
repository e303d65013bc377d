/*
 * Wraps stat and utimensat for file sizes and modification times, and adds small string helpers
 * that return new strings. The file calls follow symbolic links and report failure through their
 * return value. FileDate and SetFileDate share the FileTime type, so a date read from one file can
 * be put on another.
 */
#include "engine/core/file_functions.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

namespace zelu {

std::int64_t FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

FileTime FileDate(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::chrono::system_clock::now();
  const auto since_epoch =
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return FileTime(std::chrono::duration_cast<FileTime::duration>(since_epoch));
}

bool SetFileDate(const std::string& path, FileTime time) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  // Rounding down keeps the nanosecond part between 0 and 999999999 for times before 1970 too:
  // -0.25 s becomes -1 s plus 750000000 ns. Rounding toward zero would give a negative part, which
  // utimensat rejects.
  auto seconds = std::chrono::floor<std::chrono::seconds>(ns);
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds.count());
  times[1].tv_nsec = static_cast<long>((ns - seconds).count());
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::string ZeroPad(long long number, int width) {
  const bool negative = number < 0;
  // The cast comes before the negation, so even the lowest long long has a defined result. The
  // sign is not counted in the width: -5 with width 3 gives "-005".
  std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(number)
                                               : static_cast<unsigned long long>(number));
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string AddTrailingSeparator(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

std::string RemoveTrailingSeparator(std::string_view path) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, start)) {
    result.append(text.substr(start, at - start));
    result.append(replacement);
    // The search goes on behind the match in the source text, so inserted text is never searched
    // again and replacing "a" with "aa" still ends.
    start = at + pattern.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace zelu
