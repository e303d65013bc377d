// What the worker fetches for the panel: a page of the notice server and the pictures it
// shows, for the browser control to show without fetching anything itself.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::gui {

struct NoticePage {
  std::string address;
  std::string html;
  std::map<std::string, std::string> images;  // by the "src" text of the page, file bytes
};

// The "src" values of the page's <img> tags, in order, each once.
std::vector<std::string> ImageSources(std::string_view html);

}  // namespace zelu::gui
