#include "engine/core/spare_cores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zelu {

namespace {
std::atomic<int> g_spare{0};
}  // namespace

void OfferSpareCores(int count) { g_spare.fetch_add(count); }

void WithdrawSpareCores(int count) { g_spare.fetch_sub(count); }

bool BorrowSpareCore() {
  int spare = g_spare.load();
  while (spare > 0)
    if (g_spare.compare_exchange_weak(spare, spare - 1)) return true;
  return false;
}

void ReturnSpareCore() { g_spare.fetch_add(1); }

int IdleCoresBesideThisThread() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency())) - 1;
}

void ForEachPiece(int count, int grain, const std::function<void(int first, int end)>& work) {
  std::atomic<int> next{0};
  std::mutex error_mutex;
  std::exception_ptr error;
  // Takes the next piece and works on it; false when none is left.
  const auto take_one = [&] {
    const int first = next.fetch_add(grain);
    if (first >= count) return false;
    try {
      work(first, std::min(count, first + grain));
    } catch (...) {
      std::lock_guard lock(error_mutex);
      if (!error) error = std::current_exception();
    }
    return true;
  };
  const auto helper = [&take_one] {
    while (take_one()) {
    }
    ReturnSpareCore();
  };
  {
    std::vector<std::jthread> helpers;
    // A core may become spare while the pieces are worked on: it is borrowed then.
    do {
      while (next.load() + grain < count && BorrowSpareCore()) helpers.emplace_back(helper);
    } while (take_one());
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace zelu
