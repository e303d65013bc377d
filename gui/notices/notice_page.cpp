/*
 * Finds the pictures a page needs by scanning its text for image tags, without building a document
 * tree. ImageSources cuts out each tag and SourceIn reads the attribute from it. The resulting
 * strings serve as keys for the fetched pictures, so they must match the form in which the browser
 * control asks for them.
 */
#include "gui/notices/notice_page.h"

#include <algorithm>

namespace zelu::gui {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t from) {
  // A start beyond the end is clamped, because an iterator past end() would be invalid.
  const auto found = std::search(text.begin() + std::min(from, text.size()), text.end(),
                                 word.begin(), word.end(),
                                 [](char a, char b) { return Lower(a) == Lower(b); });
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The value of the src attribute in the text of one tag; empty without one.
std::string SourceIn(std::string_view tag) {
  for (std::size_t at = FindIgnoringCase(tag, "src", 0); at != std::string_view::npos;
       at = FindIgnoringCase(tag, "src", at + 3)) {
    // A blank must stand before the name, so "data-src" is passed over.
    if (at == 0 || !IsSpace(tag[at - 1])) continue;
    std::size_t next = at + 3;
    while (next < tag.size() && IsSpace(tag[next])) ++next;
    // In "srcset" the next character is "s" and not "=", so the search goes on behind it.
    if (next >= tag.size() || tag[next] != '=') continue;
    ++next;
    while (next < tag.size() && IsSpace(tag[next])) ++next;
    if (next >= tag.size()) return {};
    const char quote = tag[next];
    const bool quoted = quote == '"' || quote == '\'';
    const std::size_t start = quoted ? next + 1 : next;
    // A quoted value runs to the same kind of quote, an unquoted one to the next blank, and either
    // ends with the tag at the latest.
    std::size_t end = start;
    while (end < tag.size() && (quoted ? tag[end] != quote : !IsSpace(tag[end]))) ++end;
    // The page's text reads "&amp;" as "&", and so does the browser control.
    std::string value;
    std::string_view raw = tag.substr(start, end - start);
    // Replaced text is not searched again: "a&amp;amp;b" becomes "a&amp;b".
    for (std::size_t amp; (amp = raw.find("&amp;")) != std::string_view::npos;
         raw.remove_prefix(amp + 5))
      value.append(raw.substr(0, amp)).append("&");
    return value.append(raw);
  }
  return {};
}

}  // namespace

std::vector<std::string> ImageSources(std::string_view html) {
  std::vector<std::string> sources;
  for (std::size_t at = FindIgnoringCase(html, "<img", 0); at != std::string_view::npos;
       at = FindIgnoringCase(html, "<img", at + 4)) {
    const std::string_view from_tag = html.substr(at + 4);
    // The tag ends at the first ">"; without one, the rest of the page is taken.
    const std::string source = SourceIn(from_tag.substr(0, from_tag.find('>')));
    if (!source.empty() && std::find(sources.begin(), sources.end(), source) == sources.end())
      sources.push_back(source);
  }
  return sources;
}

}  // namespace zelu::gui
