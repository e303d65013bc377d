/*
 * Decides what a click on a notice page does, with curl's URL parser doing the reading.
 * ClassifyNoticeLink looks for program commands first, then makes the link absolute and compares
 * its origin with the notice server's. An origin is scheme, host and port in one string, so two
 * servers can be compared as plain text.
 */
#include "gui/notices/notice_links.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "gui/notices/zelu_url_command.h"

namespace zelu::gui {

namespace {

constexpr int kDiyGiftCommand = 90;
constexpr int kUpdateCommand = 91;

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

Url NewUrl() { return Url(curl_url(), &curl_url_cleanup); }

std::optional<std::string> Part(const Url& url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  // Curl allocates the text it returns, so it is copied and then released with curl_free.
  if (curl_url_get(url.get(), part, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

// scheme://host:port of an http(s) address, the port always written; nothing for others.
std::optional<std::string> WebOrigin(std::string_view address) {
  const Url url = NewUrl();
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  const std::optional<std::string> scheme = Part(url, CURLUPART_SCHEME);
  // A missing scheme is unequal to both names and is refused here as well.
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::optional<std::string> host = Part(url, CURLUPART_HOST);
  // The flag fills in the scheme's default port, so an http address with ":80" and one without it
  // give the same origin.
  const std::optional<std::string> port = Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!host || !port) return std::nullopt;
  return *scheme + "://" + *host + ":" + *port;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return lower;
}

}  // namespace

bool OnSameServer(std::string_view address, std::string_view server_address) {
  const std::optional<std::string> origin = WebOrigin(address);
  // The first test matters: two unreadable addresses both have no origin and would compare equal.
  return origin && origin == WebOrigin(server_address);
}

NoticeLinkTarget ClassifyNoticeLink(std::string_view link, std::string_view base,
                                    std::string_view server_address) {
  // The lower-case copy serves the command tests only; the link is resolved as written, since
  // paths can depend on case.
  const std::string lower = LowerCase(link);
  const int command = ParseZeluURLCommand(lower).Cmd;
  if (command == kDiyGiftCommand) return {NoticeLink::kDiyGift, {}};
  if (command == kUpdateCommand) return {NoticeLink::kUpdate, {}};
  if (lower.find("/zeluact?t=1") != std::string::npos) return {NoticeLink::kDiyGift, {}};
  if (lower.find("/zeluact?t=2") != std::string::npos) return {NoticeLink::kUpdate, {}};
  const std::optional<std::string> address = ResolveAddress(base, link);
  // ResolveAddress lets through schemes that curl does not know; asking for a web origin drops
  // them here.
  if (!address || !WebOrigin(*address)) return {NoticeLink::kIgnore, {}};
  return {OnSameServer(*address, server_address) ? NoticeLink::kLoadInPanel
                                                 : NoticeLink::kOpenOutside,
          *address};
}

std::optional<std::string> ResolveAddress(std::string_view base, std::string_view reference) {
  const Url url = NewUrl();
  // The handle keeps the base, and a relative reference set second is resolved against it: "c.htm"
  // on a page "/a/b.htm" becomes "/a/c.htm". The order of the two calls therefore counts.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, std::string(reference).c_str(),
                   CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  return Part(url, CURLUPART_URL);
}

}  // namespace zelu::gui
