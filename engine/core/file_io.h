// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zelu {

// Opens a regular file for reading; -1 (errno set, EINVAL for anything but a regular
// file) otherwise. Opened non-blocking, so a FIFO or device is never waited on.
int OpenRegularFile(const std::string& path);
bool IsRegularFile(const std::string& path);

// Reads the whole file; false (errno set) when it cannot be opened or read, is not a
// regular file (EINVAL) or is larger than max_bytes (EFBIG).
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   std::uint64_t max_bytes = std::uint64_t{1} << 32);

// Reads at most max_bytes from the start of a regular file; false (errno set) when it
// cannot be opened or read.
bool ReadFileStart(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out);

// Writes all of bytes to fd, going on after interruptions and short writes; false (with
// errno set) on an error.
bool WriteAllTo(int fd, std::span<const std::uint8_t> bytes);

// A file written beside its target and moved over it only by Commit(), so a failed or
// interrupted write never destroys the old file. Where the file system allows it the
// file has no name until Commit(), so even a killed process leaves nothing behind;
// elsewhere it has a short hidden name (any target name fits) that a signal handler can
// remove (core/temp_files.h). Without Commit() the temporary file is removed.
class AtomicFile {
 public:
  explicit AtomicFile(std::string target_path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false (with errno set) when the folder is not writable.
  bool Open();
  const std::string& target_path() const { return target_path_; }

  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes to disk, gives the file the mode bits (0666 minus the umask when mode < 0)
  // and moves it to the target, over an existing file only when replace is true. False
  // with errno set on failure (EEXIST: the target exists and replace is false).
  bool Commit(int mode = -1, bool replace = true);
  void Discard();

 private:
  // Tries short hidden names until claim succeeds on one (errno EEXIST: taken, try
  // another); the name is registered for signal handlers while it exists.
  bool ClaimShortName(const std::function<bool(const std::string&)>& claim);
  void ForgetName();

  std::string target_path_;
  std::string temp_path_;  // empty while the file has no name
  int fd_ = -1;
  int registry_slot_ = -1;
};

// Writes bytes to path through an AtomicFile; an existing file keeps its mode bits.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The permission bits of an existing file, or -1.
int ExistingFileMode(const std::string& path);

}  // namespace zelu
