// The notice panel's HTTP client on libcurl: GET only, http and https only, the request
// headers the notice server expects, connections kept alive between requests, the proxy
// of the usual environment variables (http_proxy, https_proxy, no_proxy).
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zelu::gui {

class TKorNet {
 public:
  // A transfer in progress ends, as a failure, soon after *stop becomes true.
  explicit TKorNet(const std::atomic<bool>* stop = nullptr);
  ~TKorNet();
  TKorNet(const TKorNet&) = delete;
  TKorNet& operator=(const TKorNet&) = delete;

  // The body of a successful GET of address; nothing on any failure (an HTTP error status,
  // a body over kMaximumBody, a stop).
  std::optional<std::string> Get(const std::string& address);
  // GET of address with the local time appended as "ts", the body trimmed of blanks; empty
  // on any failure.
  std::string GetText(std::string_view address);

  static constexpr std::size_t kMaximumBody = 4 << 20;

 private:
  CURL* curl_;
  const std::atomic<bool>* stop_;
  struct curl_slist* headers_ = nullptr;
};

// The time as "yymmddhhnnss".
std::string TimeStampText(const std::tm& time);
// address + "?ts=" + stamp, or "&ts=" when address has a query already.
std::string WithTimeStamp(std::string_view address, std::string_view stamp);

}  // namespace zelu::gui
