/*
 * Reads the whole stream into memory before splitting it, so a read error halfway gives no list at
 * all rather than a shortened one.
 */
#include "path_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelu::cli {

namespace {

std::optional<std::string> ReadAll(std::FILE* stream, std::string& reason) {
  std::string bytes;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, count);
  // fread returns 0 both at the end and on an error; ferror tells them apart, and errno is read
  // before another call can change it.
  if (std::ferror(stream)) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::vector<std::string>> ReadPathList(const std::string& file, char separator,
                                                     std::string& reason) {
  const bool from_input = file == "-";
  std::FILE* stream = from_input ? stdin : std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadAll(stream, reason);
  // Standard input was not opened here, so it is left open.
  if (!from_input) std::fclose(stream);
  if (!bytes) return std::nullopt;

  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find(separator, start);
    // The last item needs no separator after it. For "a\n\nb" the starts are 0, 2 and 3: the empty
    // item at 2 is skipped, and the next start, 5, ends the loop.
    if (end == std::string::npos) end = bytes->size();
    std::string path = bytes->substr(start, end - start);
    // Lists written on Windows end their lines with "\r\n".
    if (separator == '\n' && !path.empty() && path.back() == '\r') path.pop_back();
    if (!path.empty()) paths.push_back(std::move(path));
    start = end + 1;
  }
  return paths;
}

}  // namespace zelu::cli
