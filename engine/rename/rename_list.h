// The rename list: files with their computed new names, kept free of duplicate paths
// (compared exactly: names that differ in letter case are different files here) and with
// equal new names marked apart.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/rename/rename_settings.h"

namespace zelu {

struct RenameEntry {
  std::string path;       // full path
  std::string extension;  // without the dot, lower case, at most 6 characters
  bool has_exif = false;  // the file carries camera metadata
  std::string new_name;   // file name only, duplicate mark included
};

class RenameList {
 public:
  explicit RenameList(RenameSettings settings = {});

  // Change the settings, then call Recompute().
  RenameSettings& settings() { return settings_; }
  const RenameSettings& settings() const { return settings_; }
  const std::vector<RenameEntry>& entries() const { return entries_; }

  // Adds the files not listed yet, in their order, and names them.
  void Add(const std::vector<std::string>& paths);
  // Removes the entries at the given positions (others are ignored) and names the rest
  // again from the first removed position.
  void Remove(const std::vector<std::size_t>& indices);
  // Exchange the entry with the one above or below it; nothing at the top or bottom.
  void MoveUp(std::size_t index);
  void MoveDown(std::size_t index);
  void Clear() { entries_.clear(); }

  // Trims the texts and the template, computes every new name and marks duplicates.
  void Recompute();
  // The new name of entry index, computed afresh without a duplicate mark.
  std::string ComputeName(std::size_t index) const;

 private:
  void Exchange(std::size_t upper, std::size_t lower);
  void NameFrom(std::size_t first);
  void MarkDuplicatesFrom(std::size_t first);

  RenameSettings settings_;
  std::vector<RenameEntry> entries_;
};

}  // namespace zelu
