#include "engine/core/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "engine/core/file_io.h"

namespace zelu {

namespace {

// The mappings the SIGBUS handler may repair; more at once than any run holds.
struct Slot {
  std::atomic<bool> used{false};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> cut_short{false};
};
std::array<Slot, 1024> g_slots;
std::uintptr_t g_page_size = 4096;
struct sigaction g_previous {};

// Reading a page past the end of a file that shrank: a page of zeros takes its place, so
// the reader sees a damaged picture and the faulting read is simply repeated.
void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& slot : g_slots) {
    if (address < slot.begin.load() || address >= slot.end.load()) continue;
    void* page = reinterpret_cast<void*>(address & ~(g_page_size - 1));
    if (::mmap(page, g_page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
        MAP_FAILED)
      break;
    slot.cut_short.store(true);
    return;
  }
  // Not one of ours: whoever handled it before, or the default action when the read is
  // repeated.
  if ((g_previous.sa_flags & SA_SIGINFO) != 0) {
    g_previous.sa_sigaction(signal, info, context);
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(signal);
  } else {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &plain, nullptr);
  }
}

void InstallBusErrorHandler() {
  g_page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGE_SIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &g_previous);
}

int ClaimSlot(std::uintptr_t begin, std::size_t size) {
  for (std::size_t i = 0; i < g_slots.size(); ++i) {
    Slot& slot = g_slots[i];
    if (slot.used.exchange(true)) continue;
    slot.cut_short.store(false);
    slot.end.store(begin + size);
    slot.begin.store(begin);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

MappedFile::~MappedFile() {
  if (data_ == nullptr) return;
  Slot& slot = g_slots[static_cast<std::size_t>(slot_)];
  slot.begin.store(0);
  slot.end.store(0);
  ::munmap(const_cast<std::uint8_t*>(data_), size_);
  slot.used.store(false);
}

bool MappedFile::Open(const std::string& path) {
  static std::once_flag installed;
  std::call_once(installed, InstallBusErrorHandler);
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ok = data != MAP_FAILED;
    if (ok) {
      slot_ = ClaimSlot(reinterpret_cast<std::uintptr_t>(data), size);
      if (slot_ < 0) {
        ::munmap(data, size);
        errno = EMFILE;
        ok = false;
      } else {
        data_ = static_cast<const std::uint8_t*>(data);
        size_ = size;
      }
    }
  }
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

bool MappedFile::CutShort() const {
  return data_ != nullptr && g_slots[static_cast<std::size_t>(slot_)].cut_short.load();
}

}  // namespace zelu
