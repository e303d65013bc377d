/*
 * Builds one file's new name by either of two routes and keeps no state between calls. The simple
 * route wraps a base text chosen by the mode in the before and after texts; the custom route fills
 * a template. Both number a file as start plus its list position, so moving an entry can change
 * its name. Duplicates and unusable names are not handled here but by the list and the rename
 * step.
 */
#include "engine/rename/new_name.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/file_functions.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_exif.h"
#include "engine/metadata/camera_metadata.h"
#include "engine/metadata/template_tokens.h"
#include "engine/rename/file_name_rules.h"

namespace zelu {
namespace {

CivilDateTime LocalDateTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

CivilDateTime Now() {
  return LocalDateTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// The file date as the old DOS-style stamp holds it: two-second steps, seconds even.
CivilDateTime DosFileDate(const std::string& path) {
  CivilDateTime date = LocalDateTime(std::chrono::system_clock::to_time_t(FileDate(path)));
  // Second 37 becomes 36.
  date.second -= date.second % 2;
  return date;
}

CivilDateTime DateFromSource(const RenameSettings& settings, const std::string& path,
                             bool has_exif) {
  switch (settings.date_source) {
    case RenameDateSource::kExif: {
      CivilDateTime taken;
      // The tests run from cheap to costly: the picture is opened for its date only when the
      // list's mark and the file type both allow it. If one of them fails, the file date stands
      // in, not the clock.
      if (has_exif && HoldsExifBlock(FileTypeOf(path)) && ReadExifDateTime(path, taken))
        return taken;
      return DosFileDate(path);
    }
    case RenameDateSource::kFile:
      return DosFileDate(path);
    case RenameDateSource::kSystem:
      break;
  }
  return Now();
}

// Gives 2024-03-05, or 2024-03-05-140709 with the time.
std::string DateText(const CivilDateTime& d, bool date_only) {
  char text[64];
  if (date_only)
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
  return text;
}

std::string SimpleName(const RenameSettings& settings, const std::string& path,
                       const std::string& extension, bool has_exif, std::size_t index) {
  std::string base;
  switch (settings.mode) {
    case RenameMode::kOriginalName:
      base = SourceName(path);
      break;
    case RenameMode::kDate:
      base = DateText(DateFromSource(settings, path, has_exif), settings.date_only);
      break;
    case RenameMode::kNumber:
      // With start 1 and three digits, the entry at index 4 gets 005.
      base = ZeroPad(settings.simple_start + static_cast<long long>(index), settings.simple_digits);
      break;
    case RenameMode::kReplaceText:
      base = ReplaceAll(SourceName(path), settings.find_text, settings.replace_text);
      break;
  }
  // The extension added below is the list's column, so it is lower-case and cut to six characters;
  // CustomName takes it from the path unchanged.
  std::string name = settings.text_before + base + settings.text_after;
  // A file without extension keeps none rather than gaining a trailing dot.
  if (!extension.empty()) name += "." + extension;
  return name;
}

std::string CustomName(const RenameSettings& settings, const std::string& path, std::size_t index) {
  // The empty name is returned without an extension, so IsUsableFileName refuses it and the run
  // stops at this entry.
  if (settings.template_text.empty()) return {};
  const long long number = settings.custom_start + static_cast<long long>(index);
  const std::string source = SourceName(path);
  std::string text;
  // Each # stands for the whole padded number: with start 1 and three digits, ## at index 1 gives
  // 002002.
  for (const char c : settings.template_text) {
    if (c == '#')
      text += ZeroPad(number, settings.custom_digits);
    else if (c == '*')
      text += source;
    else
      text += c;
  }
  text = ExpandTemplateTokens(text, path, source, number, settings.custom_digits, nullptr);
  text += std::filesystem::path(path).extension().string();
  // Cleaning has to follow the token expansion, since it turns < and > into round brackets and
  // would spoil marks such as <序号>.
  return SanitiseFileName(text);
}

}  // namespace

std::string NewName(const RenameSettings& settings, const std::string& path,
                    const std::string& extension, bool has_exif, std::size_t index) {
  return settings.custom_scheme ? CustomName(settings, path, index)
                                : SimpleName(settings, path, extension, has_exif, index);
}

}  // namespace zelu
