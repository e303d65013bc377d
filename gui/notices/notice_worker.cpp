/*
 * Splits the notice traffic between a caller's thread and a worker thread. RequestPage queues
 * addresses under mutex_ and posts a permit to the semaphore; Run loops on the worker thread,
 * asking for the configuration and then spending its pauses in Rest, which serves the queue.
 * interval_ is used by the worker thread alone and so needs no lock, while terminate_ is atomic
 * because the destructor sets it from outside.
 */
#include "gui/notices/notice_worker.h"

#include <pthread.h>
#include <sched.h>

#include "gui/notices/notice_links.h"

namespace zelu::gui {

namespace {

constexpr std::chrono::milliseconds kPauseAfterRequest(10);
constexpr std::size_t kMaximumPageRequests = 9;
constexpr int kMaximumWakeUps = 10;  // the semaphore's maximum
constexpr std::size_t kMaximumPictures = 32;

void SetPolicy(pthread_t thread, int policy) {
  sched_param parameters{};
  parameters.sched_priority = 0;
  // Without the right to raise it again, the worker simply stays where it is.
  pthread_setschedparam(thread, policy, &parameters);
}

}  // namespace

TThrAdBrowser::TThrAdBrowser(std::string config_address, std::string version,
                             Callbacks callbacks)
    : config_address_(std::move(config_address)),
      page_folder_(NoticePageFolder(config_address_)),
      version_(std::move(version)),
      callbacks_(std::move(callbacks)) {}

// The normal policy comes first so that the thread gets processor time to finish even on a busy
// machine. terminate_ must be set before WakeUp, or a woken Rest could find nothing to do and
// sleep on until its deadline.
TThrAdBrowser::~TThrAdBrowser() {
  if (thread_.joinable()) SetPolicy(thread_.native_handle(), SCHED_OTHER);
  terminate_ = true;
  WakeUp();
  if (thread_.joinable()) thread_.join();
}

void TThrAdBrowser::Resume(std::string name) {
  if (thread_.joinable()) return;
  thread_ = std::thread(&TThrAdBrowser::Run, this, std::move(name));
}

// An address that finds nine others waiting is dropped. The inner block ends before WakeUp because
// that locks the same non-recursive mutex_.
void TThrAdBrowser::RequestPage(std::string address) {
  {
    std::lock_guard lock(mutex_);
    if (page_requests_.size() >= kMaximumPageRequests) return;
    page_requests_.push_back(std::move(address));
  }
  WakeUp();
}

void TThrAdBrowser::WakeUp() {
  std::lock_guard lock(mutex_);
  if (wake_ups_ == kMaximumWakeUps) return;  // it wakes anyway
  ++wake_ups_;
  wake_.release();
}

// Takes the permit before lowering the count, so wake_ups_ never falls below what the semaphore
// holds and WakeUp cannot release past its maximum.
bool TThrAdBrowser::Sleep(std::chrono::steady_clock::time_point until) {
  if (!wake_.try_acquire_until(until)) return false;
  std::lock_guard lock(mutex_);
  --wake_ups_;
  return true;
}

std::optional<std::string> TThrAdBrowser::NextPageRequest() {
  std::lock_guard lock(mutex_);
  if (page_requests_.empty()) return std::nullopt;
  std::string request = std::move(page_requests_.front());
  page_requests_.pop_front();
  return request;
}

void TThrAdBrowser::Run(std::string name) {
  SetPolicy(pthread_self(), SCHED_IDLE);
  // The panel starts the worker only once it is started itself, so every round asks.
  do FetchConfiguration(name);
  while (Rest(kPauseAfterRequest) && Rest(std::chrono::milliseconds(interval_)));
}

void TThrAdBrowser::FetchConfiguration(const std::string& name) {
  const std::string answer =
      net_.GetText(ConfigRequestAddress(config_address_, name, version_));
  if (answer.empty()) return;
  const NoticeAnswer parsed = ParseNoticeAnswer(answer, page_folder_, interval_);
  // Taken over even when the answer is not good; an empty answer leaves the old interval.
  interval_ = parsed.interval;
  if (parsed.good) callbacks_.good_answer(parsed);
}

bool TThrAdBrowser::Rest(std::chrono::milliseconds time) {
  // Fixed once, so wake-ups do not lengthen the pause. Permits can outnumber the work: after three
  // quick requests the loop may drain the queue first, and the leftover permits just bring it
  // round to an empty queue.
  const auto until = std::chrono::steady_clock::now() + time;
  for (;;) {
    if (terminate_) return false;
    if (const std::optional<std::string> request = NextPageRequest()) {
      NoticePage page = FetchPage(*request);
      if (!page.html.empty() && !terminate_) callbacks_.page_arrived(std::move(page));
      continue;
    }
    if (!Sleep(until)) return !terminate_;
  }
}

NoticePage TThrAdBrowser::FetchPage(const std::string& address) {
  NoticePage page;
  if (!OnSameServer(address, config_address_)) return page;
  std::optional<std::string> html = net_.Get(address);
  if (!html) return page;
  page.address = address;
  page.html = std::move(*html);
  for (const std::string& source : ImageSources(page.html)) {
    // The limit counts pictures stored, not tried. A page cut short by terminate_ is not
    // delivered, since Rest checks the flag again.
    if (page.images.size() == kMaximumPictures || terminate_) break;
    const std::optional<std::string> picture_address = ResolveAddress(address, source);
    if (!picture_address || !OnSameServer(*picture_address, config_address_)) continue;
    if (std::optional<std::string> bytes = net_.Get(*picture_address))
      page.images.emplace(source, std::move(*bytes));
  }
  return page;
}

}  // namespace zelu::gui
