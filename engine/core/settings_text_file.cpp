/*
 * Keeps a failed read from turning into a lost file. Read() records whether the content was
 * obtained, and Write() replaces the file only after a successful read, doing that read itself if
 * none was made. A missing file counts as readable and empty, so writing can create it.
 */
#include "engine/core/settings_text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/text_encoding.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

// The file's text, or why it cannot be had; an empty text for a missing file.
std::optional<std::string> ReadDecoded(const std::string& path, std::uint64_t max_bytes,
                                       bool& missing, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, max_bytes)) {
    // Saved at once, because the stat() below may overwrite errno.
    const int read_error = errno;
    // The read does not tell which of its checks failed; the file's status does.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      // ENOTDIR means a parent in the path is no directory, so the file cannot exist either.
      missing = errno == ENOENT || errno == ENOTDIR;
      if (missing) return std::string();
      error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
      error = Tr("not a regular file");
    } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
      error = Format(Tr("larger than %llu bytes"), static_cast<unsigned long long>(max_bytes));
    } else {
      error = std::strerror(read_error);
    }
    return std::nullopt;
  }
  std::optional<std::string> text = DecodeSettingsText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!text) error = Tr("neither UTF-8 nor GB18030 text");
  return text;
}

}  // namespace

SettingsTextFile::SettingsTextFile(std::string path, std::uint64_t max_bytes)
    : path_(std::move(path)), max_bytes_(max_bytes) {}

std::optional<std::string> SettingsTextFile::Read() {
  read_ = true;
  missing_ = false;
  read_error_.clear();
  std::optional<std::string> text = ReadDecoded(path_, max_bytes_, missing_, read_error_);
  readable_ = text.has_value();
  // read_error_ stays apart from error_, which Write() overwrites; repeated refusals thus quote
  // the original reason instead of nesting messages.
  error_ = read_error_;
  return text;
}

bool SettingsTextFile::Write(std::string_view text) {
  if (!read_) Read();
  if (!readable_) {
    error_ = Format(Tr("not written over, as it could not be read (%s)"), read_error_.c_str());
    return false;
  }
  if (!WriteFileAtomically(
          path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    // readable_ stays true here, so a failed write can be tried again without another read.
    error_ = std::strerror(errno);
    return false;
  }
  missing_ = false;
  error_.clear();
  return true;
}

}  // namespace zelu
