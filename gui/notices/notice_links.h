// Where a link of a notice page leads: a command for the program, a page of the notice
// server (shown in the panel), another web page (the user's own browser), or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelu::gui {

enum class NoticeLink { kDiyGift, kUpdate, kLoadInPanel, kOpenOutside, kIgnore };

struct NoticeLinkTarget {
  NoticeLink kind = NoticeLink::kIgnore;
  std::string address;  // absolute, for kLoadInPanel and kOpenOutside
};

// A link clicked on the page at base (relative links start there), the notice server being
// that of server_address: the commands first ("zeluact:90"/"zeluact:91", or
// "/zeluact?t=1"/"t=2" anywhere in the link, letters of any case), then by scheme and
// server.
NoticeLinkTarget ClassifyNoticeLink(std::string_view link, std::string_view base,
                                    std::string_view server_address);

// True when both are http(s) addresses of the same scheme, host and port.
bool OnSameServer(std::string_view address, std::string_view server_address);

// reference (absolute, or relative to base) as an absolute address; nothing when it cannot
// be read.
std::optional<std::string> ResolveAddress(std::string_view base, std::string_view reference);

}  // namespace zelu::gui
