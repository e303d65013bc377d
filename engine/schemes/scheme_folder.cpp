/*
 * Translates between the scheme files of one folder and the "name/kind" entries shown to the user.
 * Listing turns file names into entries, and SchemeEntryPath() turns an entry back by splitting at
 * the first "/", which is why names to be saved may not contain one. Two fixed files stand beside
 * these: the last confirmed list and the default scheme it falls back to.
 */
#include "engine/schemes/scheme_folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/text_util.h"

namespace zelu {

namespace {

namespace fs = std::filesystem;

std::string InFolder(const std::string& scheme_folder, std::string_view file_name) {
  return (fs::path(scheme_folder) / fs::path(file_name)).string();
}

// "name/kind" for every file of the extension, in name order.
std::vector<std::string> EntriesOfKind(const std::string& scheme_folder, std::string_view extension,
                                       std::string_view kind) {
  std::vector<std::string> names;
  // With an error code a folder that cannot be opened gives an end iterator, so a missing folder
  // simply lists nothing.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(scheme_folder, error)) {
    if (entry.is_directory(error)) continue;
    const fs::path& path = entry.path();
    // The whole extension must match, letter case included, so ".qpbat" takes in neither ".qpbatu"
    // nor the ".qpbath" of the last list.
    if (path.extension().string() != extension) continue;
    std::string name = path.stem().string();
    if (name != kLastSchemeName) names.push_back(std::move(name));
  }
  // Sorted before the kind is added, because a space sorts before "/": "A 2/系统" would otherwise
  // come ahead of "A/系统".
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name += "/" + std::string(kind);
  return names;
}

}  // namespace

std::vector<std::string> SchemeListEntries(const std::string& scheme_folder) {
  std::vector<std::string> entries =
      EntriesOfKind(scheme_folder, kSystemSchemeExtension, kSystemKind);
  const std::vector<std::string> user =
      EntriesOfKind(scheme_folder, kUserSchemeExtension, kUserKind);
  entries.insert(entries.end(), user.begin(), user.end());
  return entries;
}

std::vector<std::string> SchemeMenuEntries(const std::string& scheme_folder) {
  std::vector<std::string> entries =
      EntriesOfKind(scheme_folder, kSystemSchemeExtension, kSystemKind);
  entries.emplace_back(kMenuSeparator);
  const std::vector<std::string> user =
      EntriesOfKind(scheme_folder, kUserSchemeExtension, kUserKind);
  entries.insert(entries.end(), user.begin(), user.end());
  // Ten system schemes, the "-" and six user schemes make 17 entries, so the last two user schemes
  // drop out.
  if (entries.size() > kSchemeMenuLimit) entries.resize(kSchemeMenuLimit);
  return entries;
}

std::string SchemeEntryPath(const std::string& scheme_folder, std::string_view entry) {
  // Without a "/" the whole entry is the name and the kind is empty, which leads to the system
  // extension. "A/用户" gives "A.qpbatu".
  const std::size_t slash = entry.find('/');
  const std::string_view name = entry.substr(0, slash);
  const std::string_view kind =
      slash == std::string_view::npos ? std::string_view() : entry.substr(slash + 1);
  std::string file(name);
  file += kind == kUserKind ? kUserSchemeExtension : kSystemSchemeExtension;
  return InFolder(scheme_folder, file);
}

std::optional<std::string> FindSchemeFile(const std::string& scheme_folder, std::string_view name) {
  std::vector<std::string> candidates;
  if (name.find('/') != std::string_view::npos) {
    candidates.push_back(SchemeEntryPath(scheme_folder, name));
  } else {
    // The order decides when both files exist: a bare name finds the system scheme.
    for (const std::string_view extension : {kSystemSchemeExtension, kUserSchemeExtension})
      candidates.push_back(InFolder(scheme_folder, std::string(name) + std::string(extension)));
  }
  std::error_code error;
  for (const std::string& path : candidates) {
    // The error code keeps a path that cannot be examined from throwing; the next candidate is
    // tried instead.
    if (fs::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> UserSchemePath(const std::string& scheme_folder, std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  // A "/" would leave the folder, and the list could not split the entry back.
  if (trimmed.empty() || trimmed.find('/') != std::string_view::npos) return std::nullopt;
  // Blanks inside the name stay; only those around it are gone.
  return InFolder(scheme_folder, std::string(trimmed) + std::string(kUserSchemeExtension));
}

std::vector<SchemeAction> LoadStartingActions(const std::string& scheme_folder) {
  const std::string last = InFolder(scheme_folder, kLastSchemeFile);
  std::error_code error;
  // Existence alone decides: a last list that is there but cannot be read gives no actions and not
  // the default scheme.
  return LoadSchemeFile(fs::exists(last, error) ? last
                                                : InFolder(scheme_folder, kDefaultSchemeFile));
}

bool SaveLastActions(const std::string& scheme_folder, const std::vector<SchemeAction>& actions) {
  // An empty list leaves the previous last list in place and still gives true.
  return SaveSchemeFile(InFolder(scheme_folder, kLastSchemeFile), actions);
}

}  // namespace zelu
