// The notices panel's worker "TThrAdBrowser": all the panel's network traffic on one thread
// of the lowest priority. It asks the notice server for its configuration at once and then
// at the server's interval, and fetches the pages (with their pictures) the panel asks for.
// Whatever it learns it hands to callbacks on its own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>

#include "gui/notices/kor_net.h"
#include "gui/notices/notice_answer.h"
#include "gui/notices/notice_page.h"

namespace zelu::gui {

class TThrAdBrowser {
 public:
  struct Callbacks {
    std::function<void(const NoticeAnswer&)> good_answer;
    std::function<void(NoticePage)> page_arrived;  // not called when the page fails
  };

  // Nothing runs, and nothing is sent, before Resume.
  TThrAdBrowser(std::string config_address, std::string version, Callbacks callbacks);
  // Stops a request in progress and waits for the thread.
  ~TThrAdBrowser();
  TThrAdBrowser(const TThrAdBrowser&) = delete;
  TThrAdBrowser& operator=(const TThrAdBrowser&) = delete;

  // Starts the thread (once) with the product name the requests carry.
  void Resume(std::string name);
  // Fetches the page at address, when it is on the notice server, and its pictures.
  void RequestPage(std::string address);

 private:
  void Run(std::string name);
  void FetchConfiguration(const std::string& name);
  // Waits for the time given, fetching the pages asked for meanwhile; false when told to
  // terminate.
  bool Rest(std::chrono::milliseconds time);
  // The semaphore, never above its maximum.
  void WakeUp();
  bool Sleep(std::chrono::steady_clock::time_point until);
  std::optional<std::string> NextPageRequest();
  NoticePage FetchPage(const std::string& address);

  const std::string config_address_;
  const std::string page_folder_;
  const std::string version_;
  const Callbacks callbacks_;
  int interval_ = kDefaultNoticeInterval;  // the worker's own
  std::atomic<bool> terminate_ = false;
  std::counting_semaphore<10> wake_{0};
  std::mutex mutex_;
  std::deque<std::string> page_requests_;  // under mutex_
  int wake_ups_ = 0;  // under mutex_: what the semaphore holds, or is about to
  TKorNet net_{&terminate_};
  std::thread thread_;
};

}  // namespace zelu::gui
