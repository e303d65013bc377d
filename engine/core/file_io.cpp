#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace zelu {

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   std::uint64_t max_bytes) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_size) <= max_bytes;
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // A file that shrank while we read it yields what was there.
    out.resize(done);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

AtomicFile::AtomicFile(std::string target_path) : target_path_(std::move(target_path)) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open() {
  Discard();
  const std::size_t slash = target_path_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target_path_.substr(0, slash);
  const std::string name =
      slash == std::string::npos ? target_path_ : target_path_.substr(slash + 1);
  std::string pattern = folder + "/." + name + ".zelu-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  temp_path_ = std::move(pattern);
  return true;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit(int mode) {
  if (fd_ < 0) return false;
  if (mode < 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~static_cast<int>(mask);
  }
  bool ok = ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 && ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = std::rename(temp_path_.c_str(), target_path_.c_str()) == 0;
  if (ok) {
    temp_path_.clear();
  } else {
    const int saved = errno;
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
    errno = saved;
  }
  return ok;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  return file.Open() && file.Write(bytes) && file.Commit();
}

}  // namespace zelu
