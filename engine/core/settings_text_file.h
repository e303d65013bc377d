// Settings and scheme files, read whole as text and written back whole. One that exists
// but cannot be read or decoded is never written over: what it holds would be lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelu {

class SettingsTextFile {
 public:
  explicit SettingsTextFile(std::string path, std::uint64_t max_bytes = std::uint64_t{1} << 32);

  // The text as UTF-8 (the file is UTF-8, or GB18030 from older versions); empty for a
  // missing file. Nothing when the file exists but cannot be read or decoded; error() says
  // why.
  std::optional<std::string> Read();
  // Replaces the file with the text through a temporary file. Refused when the file could
  // not be read (it is read first when Read() was not called). False with error() set on
  // failure.
  bool Write(std::string_view text);

  const std::string& path() const { return path_; }
  // After Read(): there was no file.
  bool missing() const { return missing_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::uint64_t max_bytes_;
  bool read_ = false;
  bool readable_ = false;
  bool missing_ = false;
  std::string read_error_;
  std::string error_;
};

}  // namespace zelu
