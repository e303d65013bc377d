// The notice server's side of the panel without the network: the configuration request's
// address and the reading of its answer "width;height;interval;page[;placement]".
#pragma once

#include <string>
#include <string_view>

namespace zelu::gui {

constexpr int kDefaultNoticeInterval = 300000;  // ms between configuration requests
// A server asking more often than this would have every window hammer it.
constexpr int kShortestNoticeInterval = 10000;

// The configuration address's folder (up to and including its last "/"), where the pages
// are; empty for an address without a path.
std::string NoticePageFolder(std::string_view config_address);

// config_address + "?Type=1&Name=<name>&Ver=<version without dots>&ID=0".
std::string ConfigRequestAddress(std::string_view config_address, std::string_view name,
                                 std::string_view version);

struct NoticeAnswer {
  bool good = false;
  int width = 0;
  int height = 0;
  int interval = kDefaultNoticeInterval;
  std::string page_address;  // page folder + page name
  int placement = 0;
};

// Reads a configuration answer (trimmed here). A non-numeric interval keeps
// previous_interval, as does an answer too short to hold one; a shorter interval than
// kShortestNoticeInterval counts as that.
NoticeAnswer ParseNoticeAnswer(std::string_view answer, std::string_view page_folder,
                               int previous_interval);

}  // namespace zelu::gui
