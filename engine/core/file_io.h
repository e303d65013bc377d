// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelu {

// Reads the whole file; false when it cannot be opened or read, or is larger than max_bytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   std::uint64_t max_bytes = std::uint64_t{1} << 32);

// A file written under a temporary name in the target's folder and renamed over the
// target only by Commit(), so a failed or interrupted write never destroys the old file.
// Without Commit() the temporary file is removed.
class AtomicFile {
 public:
  explicit AtomicFile(std::string target_path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false (with errno set) when the folder is not writable.
  bool Open();
  const std::string& temp_path() const { return temp_path_; }
  int fd() const { return fd_; }
  const std::string& target_path() const { return target_path_; }

  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes to disk, gives the file the mode bits (0666 minus the umask when mode < 0)
  // and renames it over the target.
  bool Commit(int mode = -1);
  void Discard();

 private:
  std::string target_path_;
  std::string temp_path_;
  int fd_ = -1;
};

// Writes bytes to path through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace zelu
