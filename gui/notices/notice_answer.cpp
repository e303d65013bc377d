/*
 * Builds the address of the configuration request and reads the answer to it. ParseNoticeAnswer
 * cuts fields off the front of the text one after another and returns a usable interval even for
 * an answer it rejects, so the caller can go on asking. Its good flag tells whether the sizes can
 * be used.
 */
#include "gui/notices/notice_answer.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/text_util.h"

namespace zelu::gui {

namespace {

std::optional<int> IntegerOf(std::string_view text) {
  const std::optional<long long> number = ParseInteger(text);
  // A number outside the range of int counts as no number, so the caller's fallback applies.
  if (!number || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

// Cuts the field before the next ";" off text; nothing when there is no ";" or the field
// is empty.
std::optional<std::string_view> TakeField(std::string_view& text) {
  const std::size_t separator = text.find(';');
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view field = text.substr(0, separator);
  text.remove_prefix(separator + 1);
  return field;
}

}  // namespace

std::string NoticePageFolder(std::string_view config_address) {
  const std::size_t authority = config_address.find("://");
  // The search starts behind "://", whose slashes would otherwise pass for the start of a path.
  // "host/a/cfg" gives "host/a/", and a bare "host" gives nothing.
  const std::size_t path_start =
      config_address.find('/', authority == std::string_view::npos ? 0 : authority + 3);
  if (path_start == std::string_view::npos) return {};
  return std::string(config_address.substr(0, config_address.rfind('/') + 1));
}

std::string ConfigRequestAddress(std::string_view config_address, std::string_view name,
                                 std::string_view version) {
  std::string without_dots;
  for (char c : version)
    if (c != '.') without_dots += c;
  return std::string(config_address) + "?Type=1&Name=" + std::string(name) +
         "&Ver=" + without_dots + "&ID=0";
}

NoticeAnswer ParseNoticeAnswer(std::string_view answer, std::string_view page_folder,
                               int previous_interval) {
  NoticeAnswer result;
  result.interval = previous_interval;
  std::string_view rest = TrimBlanks(answer);
  // Once a field is missing the later ones are not tried, so testing the interval alone covers all
  // three. The interval needs its closing ";" too: "300;200;60000" is too short.
  const std::optional<std::string_view> width = TakeField(rest);
  const std::optional<std::string_view> height = width ? TakeField(rest) : std::nullopt;
  const std::optional<std::string_view> interval = height ? TakeField(rest) : std::nullopt;
  if (!interval) return result;
  result.width = IntegerOf(*width).value_or(0);
  result.height = IntegerOf(*height).value_or(0);
  // The lower limit also applies to the fallback: 5000 becomes 10000, whether it was sent or
  // carried over.
  result.interval = std::max(IntegerOf(*interval).value_or(previous_interval),
                             kShortestNoticeInterval);
  const std::size_t separator = rest.find(';');
  result.page_address = std::string(page_folder) + std::string(rest.substr(0, separator));
  // One digit is read, so "300;200;60000;a.htm;3" gives placement 3. A missing or other character
  // leaves 0.
  if (separator != std::string_view::npos && separator + 1 < rest.size()) {
    const char digit = rest[separator + 1];
    if (digit >= '0' && digit <= '9') result.placement = digit - '0';
  }
  result.good = result.width != 0 && result.height != 0;
  return result;
}

}  // namespace zelu::gui
