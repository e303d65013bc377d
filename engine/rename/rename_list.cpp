/*
 * Keeps the files in run order together with the new name of each. Because a name can depend on
 * the position, adding, removing and moving entries recompute the names concerned and then look
 * for duplicates. The order is fixed: NameFrom writes plain names, and MarkDuplicatesFrom then
 * overwrites repeated ones with numbered ones. ComputeName gives the plain name again without
 * changing the list.
 */
#include "engine/rename/rename_list.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/text_util.h"
#include "engine/metadata/camera_metadata.h"
#include "engine/rename/file_name_rules.h"
#include "engine/rename/new_name.h"

namespace zelu {
namespace {

// Photo.JPEG gives jpeg, and a longer extension such as .template gives templa.
std::string ExtensionColumn(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which it does not allow.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension.size() > 6) extension.resize(6);
  return extension;
}

}  // namespace

RenameList::RenameList(RenameSettings settings) : settings_(std::move(settings)) {}

void RenameList::Add(const std::vector<std::string>& paths) {
  const std::size_t first_new = entries_.size();
  for (const std::string& path : paths) {
    // entries_ grows inside the loop, so a path given twice in one call is also listed once. Paths
    // are compared as text, so two spellings of one file count as two.
    const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const RenameEntry& e) {
      return e.path == path;
    });
    if (!listed) entries_.push_back({path, ExtensionColumn(path), HasCameraMetadata(path), {}});
  }
  // Appending moves no earlier entry, so only the new ones need names.
  NameFrom(first_new);
  MarkDuplicatesFrom(first_new);
}

void RenameList::Remove(const std::vector<std::size_t>& indices) {
  std::size_t first = entries_.size();
  for (const std::size_t index : indices) first = std::min(first, index);
  // Covers an empty list of indices and one where each index is past the end.
  if (first >= entries_.size()) return;
  std::vector<RenameEntry> kept;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (std::find(indices.begin(), indices.end(), i) == indices.end())
      kept.push_back(std::move(entries_[i]));
  }
  entries_ = std::move(kept);
  // Entries before the first removed one keep their position and plain name; the later ones move
  // up and take lower numbers.
  NameFrom(first);
  MarkDuplicatesFrom(1);
}

void RenameList::MoveUp(std::size_t index) {
  if (index > 0 && index < entries_.size()) Exchange(index - 1, index);
}

void RenameList::MoveDown(std::size_t index) {
  // Written as a sum because size() - 1 would wrap round on an empty list.
  if (index + 1 < entries_.size()) Exchange(index, index + 1);
}

void RenameList::Recompute() {
  // The trimmed texts replace the stored ones. The separator is left as it is and trimmed where it
  // is used.
  settings_.text_before = std::string(TrimBlanks(settings_.text_before));
  settings_.text_after = std::string(TrimBlanks(settings_.text_after));
  settings_.find_text = std::string(TrimBlanks(settings_.find_text));
  settings_.replace_text = std::string(TrimBlanks(settings_.replace_text));
  settings_.template_text = std::string(TrimBlanks(settings_.template_text));
  // Starting again from plain names drops the numbers of an earlier duplicate check, so they do
  // not pile up.
  NameFrom(0);
  MarkDuplicatesFrom(1);
}

std::string RenameList::ComputeName(std::size_t index) const {
  const RenameEntry& entry = entries_[index];
  return NewName(settings_, entry.path, entry.extension, entry.has_exif, index);
}

void RenameList::Exchange(std::size_t upper, std::size_t lower) {
  std::swap(entries_[upper], entries_[lower]);
  // Both entries changed position, and with it possibly their number.
  entries_[upper].new_name = ComputeName(upper);
  entries_[lower].new_name = ComputeName(lower);
  MarkDuplicatesFrom(1);
}

void RenameList::NameFrom(std::size_t first) {
  for (std::size_t i = first; i < entries_.size(); ++i) entries_[i].new_name = ComputeName(i);
}

// Each earlier entry is looked at once, in order, so a candidate that has grown a number
// may still equal an entry passed over before; the rename step separates those on disk.
void RenameList::MarkDuplicatesFrom(std::size_t first) {
  const std::string separator(TrimBlanks(settings_.separator));
  // Entry 0 has no earlier entry to repeat, so it always keeps its name.
  for (std::size_t j = std::max<std::size_t>(first, 1); j < entries_.size(); ++j) {
    RenameEntry& entry = entries_[j];
    std::string candidate = entry.new_name;
    int count = 0;
    for (std::size_t i = 0; i < j; ++i) {
      if (candidate != entries_[i].new_name) continue;
      ++count;
      // Built from entry.new_name, which stays unchanged until the loop ends, so a new number
      // replaces the last one. With three entries a.jpg, separator "-" and one digit, the second
      // becomes a-1.jpg; the third matches a.jpg, tries a-1.jpg, matches the second and ends as
      // a-2.jpg.
      candidate = NumberedName(DropExtension(entry.new_name), separator, count,
                               settings_.separator_digits, entry.extension);
    }
    if (count > 0) entry.new_name = candidate;
  }
}

}  // namespace zelu
