#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <utility>

#include "engine/core/no_replace_rename.h"
#include "engine/core/temp_files.h"

namespace zelu {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name of fixed length in folder, so the target's own length never matters.
std::string ShortTempName(const std::string& folder) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<std::uint64_t> counter{0};
  // The counter keeps names of this process apart should the random bytes be missing.
  std::uint64_t bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                       (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
  (void)::getrandom(&bits, sizeof bits, GRND_NONBLOCK);
  std::string name = folder + "/.zelu-";
  for (int i = 0; i < 10; ++i, bits /= sizeof kLetters - 1)
    name += kLetters[bits % (sizeof kLetters - 1)];
  return name + ".tmp";
}

bool ProcFdAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
  ::close(fd);
  errno = error;
  return -1;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Reads into out until it is full or the file ends (a file that shrank while we read it
// yields what was there); false on a read error.
bool ReadInto(int fd, std::vector<std::uint8_t>& out) {
  std::size_t done = 0;
  bool ok = true;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return ok;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out) {
  out.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  out.resize(max_bytes);
  const bool ok = ReadInto(fd, out);
  const int saved = errno;
  ::close(fd);
  if (!ok) out.clear();
  errno = saved;
  return ok;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   std::uint64_t max_bytes) {
  out.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    ok = false;
    errno = EFBIG;
  }
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    ok = ReadInto(fd, out);
  }
  const int saved = errno;
  ::close(fd);
  if (!ok) out.clear();
  errno = saved;
  return ok;
}

int ExistingFileMode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

AtomicFile::AtomicFile(std::string target_path) : target_path_(std::move(target_path)) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open() {
  Discard();
  const std::string folder = FolderOf(target_path_);
  if (ProcFdAvailable()) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
    // File systems without unnamed files (FAT on a memory card, some network ones) say
    // so in several ways; anything else is a real error.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  }
  return ClaimShortName([this](const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd_ >= 0;
  });
}

bool AtomicFile::ClaimShortName(const std::function<bool(const std::string&)>& claim) {
  const std::string folder = FolderOf(target_path_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ShortTempName(folder);
    registry_slot_ = RegisterTempFile(name.c_str());
    if (claim(name)) {
      temp_path_ = std::move(name);
      return true;
    }
    const int saved = errno;
    UnregisterTempFile(std::exchange(registry_slot_, -1));
    errno = saved;
    if (saved != EEXIST) return false;
  }
  return false;
}

void AtomicFile::ForgetName() {
  UnregisterTempFile(registry_slot_);
  registry_slot_ = -1;
  temp_path_.clear();
}

bool WriteAllTo(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  return fd_ >= 0 && WriteAllTo(fd_, bytes);
}

bool AtomicFile::Commit(int mode, bool replace) {
  if (fd_ < 0) return false;
  if (mode < 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~static_cast<int>(mask);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const auto link_here = [&self](const std::string& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  bool ok = ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 && ::fsync(fd_) == 0;
  if (ok && temp_path_.empty() && !replace) {
    // An unnamed file linked to the target itself: the link fails on a taken name, so
    // another program's file that appeared meanwhile is never replaced.
    ok = link_here(target_path_);
    ok = ::close(std::exchange(fd_, -1)) == 0 && ok;
    if (!ok) {
      const int saved = errno;
      Discard();
      errno = saved;
    }
    return ok;
  }
  // An unnamed file gets a hidden name first: a link cannot replace an existing target,
  // a rename can.
  ok = ok && (!temp_path_.empty() || ClaimShortName(link_here));
  ok = ::close(std::exchange(fd_, -1)) == 0 && ok;
  ok = ok && (replace ? std::rename(temp_path_.c_str(), target_path_.c_str()) == 0
                      : RenameWithoutReplacing(temp_path_, target_path_));
  if (ok) {
    ForgetName();
    return true;
  }
  const int saved = errno;
  Discard();
  errno = saved;
  return false;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  ForgetName();
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  return file.Open() && file.Write(bytes) && file.Commit(ExistingFileMode(path));
}

}  // namespace zelu
