/*
 * Fetches web addresses into memory through one curl handle, which is set up in the constructor
 * and reused so that connections can stay open. Get hands a Transfer to two callbacks: KeepBody
 * gathers the bytes and CheckStop watches the stop flag. GetText wraps Get for short text answers.
 * Because the handle is shared by all calls, one client must not run two requests at the same
 * time.
 */
#include "gui/notices/kor_net.h"

#include <curl/curl.h>


#include "engine/core/text_util.h"

namespace zelu::gui {

namespace {

constexpr long kConnectTimeoutSeconds = 15;
// A server that stops sending for this long has failed.
constexpr long kStalledSeconds = 30;

struct Transfer {
  std::string body;
  // Borrowed from the client's creator, and null when there is nothing to stop for.
  const std::atomic<bool>* stop;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Returning fewer bytes than were offered makes curl fail the transfer. A body of exactly
  // kMaximumBody, 4 MiB, is still accepted.
  if (transfer.body.size() + bytes > TKorNet::kMaximumBody) return 0;  // ends the transfer
  transfer.body.append(data, bytes);
  return bytes;
}

int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.stop && transfer.stop->load() ? 1 : 0;
}

}  // namespace

TKorNet::TKorNet(const std::atomic<bool>* stop) : curl_(curl_easy_init()), stop_(stop) {
  for (const char* header : {"Accept: */*", "Accept-Language: zh-cn",
                             "User-Agent: Mozilla/4.0 (compatible; ZELU)"})
    headers_ = curl_slist_append(headers_, header);
  if (!curl_) return;
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
  // Redirects are checked against a list of their own, so the limit is set twice.
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // Under one byte a second for kStalledSeconds counts as stalled; a slow transfer that keeps
  // sending goes on.
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  curl_easy_setopt(curl_, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(curl_, CURLOPT_FAILONERROR, 1L);
  // No signals: the client runs on a worker thread.
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, CheckStop);
  // Curl calls CheckStop only while its progress reports are switched on.
  curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
}

TKorNet::~TKorNet() {
  // The handle refers to the header list, so it is released before the list.
  curl_easy_cleanup(curl_);
  curl_slist_free_all(headers_);
}

std::optional<std::string> TKorNet::Get(const std::string& address) {
  if (!curl_ || !headers_) return std::nullopt;
  Transfer transfer{{}, stop_};
  curl_easy_setopt(curl_, CURLOPT_URL, address.c_str());
  // The transfer lives only for this call, so both callbacks get its address anew each time.
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &transfer);
  if (curl_easy_perform(curl_) != CURLE_OK) return std::nullopt;
  // The move avoids copying the body into the returned optional.
  return std::move(transfer.body);
}

std::string TKorNet::GetText(std::string_view address) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::optional<std::string> body = Get(WithTimeStamp(address, TimeStampText(local)));
  return body ? std::string(TrimBlanks(*body)) : std::string();
}

std::string TimeStampText(const std::tm& time) {
  // Six two-digit fields and the terminator take 13 of the 16 characters.
  char text[16];
  return std::string(text, std::strftime(text, sizeof text, "%y%m%d%H%M%S", &time));
}

std::string WithTimeStamp(std::string_view address, std::string_view stamp) {
  const bool has_query = address.find('?') != std::string_view::npos;
  return std::string(address) + (has_query ? "&ts=" : "?ts=") + std::string(stamp);
}

}  // namespace zelu::gui
