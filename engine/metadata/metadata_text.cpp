/*
 * Writes metadata values as display text: numbers, exposure times, program names and dates. The
 * functions keep no state. The date functions work on separators in their order of appearance and
 * do not check the digits, so a malformed text comes out reshaped, not refused.
 */
#include "engine/metadata/metadata_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// Replaces the first occurrence of pattern; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement) {
  const std::size_t at = text.find(pattern);
  if (at == std::string::npos) return false;
  text.replace(at, pattern.size(), replacement);
  return true;
}

std::string BeforeFirstBlank(std::string_view text) {
  return std::string(text.substr(0, text.find(' ')));
}

}  // namespace

std::string FormatRealNumber(double value) {
  if (!std::isfinite(value) || value == 0) value = 0;  // also turns -0 into 0
  char buffer[40];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string ExposureText(double seconds) {
  constexpr std::int64_t kMicro = 1'000'000;
  // Counts whole microseconds: 0.004 s gives 4000, and 1000000 / 4000 gives "1/250 秒". Anything
  // under one microsecond truncates to 0.
  const double scaled = std::trunc(seconds * kMicro);
  // Far beyond any exposure; keeps the count within 64 bits.
  const std::int64_t n =
      std::isnan(scaled) ? 0 : static_cast<std::int64_t>(std::clamp(scaled, -9e18, 9e18));
  if (n == 0) return "0 秒";
  char buffer[64];
  // Exactly one second is not above kMicro, so it takes the fraction branch and reads "1/1 秒".
  if (n > kMicro) {
    std::snprintf(buffer, sizeof buffer, "%.2f 秒", seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "1/%lld 秒",
                  RoundHalfEven(static_cast<double>(kMicro) / static_cast<double>(n)));
  }
  return buffer;
}

std::string ExposureProgramName(int program) {
  static constexpr std::array<const char*, 8> kNames = {
      "手动", "标准程序", "光圈先决", "快门先决", "景深先决", "运动模式", "肖像模式", "风景模式"};
  // Program values count from 1, so value 1 takes the name at index 0; the range test guards that
  // index.
  if (program < 1 || program > 8) return "未知";
  return kNames[program - 1];
}

std::string ExifDateChinese(std::string_view date_time) {
  if (date_time.empty()) return {};
  const std::string date = BeforeFirstBlank(date_time);
  // Pieces that are missing from a malformed text stay empty.
  const auto two_after = [&date](std::size_t colon) {
    return colon == std::string::npos ? std::string() : date.substr(colon + 1, 2);
  };
  const std::size_t first = date.find(':');
  // Without a first colon, second takes over npos; searching from npos + 1 would wrap to 0 and
  // start at the front again.
  const std::size_t second = first == std::string::npos ? first : date.find(':', first + 1);
  return date.substr(0, first) + "年" + two_after(first) + "月" + two_after(second) + "日";
}

std::string ExifDateHyphens(std::string_view date_time) {
  return BeforeFirstBlank(ExifDateTimeHyphens(date_time));
}

std::string ExifDateTimeChinese(std::string_view date_time) {
  if (date_time.empty()) return {};
  std::string text(date_time);
  // Each call takes the first separator still left, so the order of these calls decides which unit
  // goes where: date colons, the blank, then time colons.
  ReplaceFirst(text, ":", "年");
  ReplaceFirst(text, ":", "月");
  ReplaceFirst(text, " ", "日");
  ReplaceFirst(text, ":", "时");
  ReplaceFirst(text, ":", "分");
  return text + "秒";
}

std::string ExifDateTimeHyphens(std::string_view date_time) {
  std::string text(date_time);
  // Exactly two replacements, so the time colons of "2008:05:01 12:34:56" remain.
  ReplaceFirst(text, ":", "-");
  ReplaceFirst(text, ":", "-");
  return text;
}

}  // namespace zelu
