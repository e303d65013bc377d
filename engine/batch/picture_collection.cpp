/*
 * Gathers picture paths depth first. AddFolder sorts the entries of one folder, goes down into a
 * subfolder at the place where it sorts and hands pictures to AddFile, which appends to the two
 * parallel lists. Device and inode identify what was seen, so a cycle of links ends at its second
 * visit.
 */
#include "engine/batch/picture_collection.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/formats/file_types.h"

namespace zelu {

namespace fs = std::filesystem;

void PictureCollection::AddFile(const fs::path& path, const std::string& subfolder) {
  struct stat st {};
  // A file that cannot be examined is listed: loading it says why it fails.
  if (::stat(path.c_str(), &st) == 0 && !files_seen_.insert({st.st_dev, st.st_ino}).second) return;
  files_.push_back(path.string());
  subfolders_.push_back(subfolder);
}

void PictureCollection::AddFolder(const fs::path& folder, const std::string& subfolder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !folders_seen_.insert({st.st_dev, st.st_ino}).second)
    return;
  std::vector<fs::path> entries;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (rules_.hidden || !entry.path().filename().string().starts_with('.'))
      entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    if (fs::is_directory(entry, error)) {
      // The folder first given adds no name of its own: below "trip", the file "day1/am/a.jpg"
      // gets the subfolder "day1/am".
      if (rules_.recursive)
        AddFolder(entry, subfolder.empty() ? entry.filename().string()
                                           : subfolder + "/" + entry.filename().string());
    } else if (IsPicture(entry.string())) {
      AddFile(entry, subfolder);
    }
  }
}

}  // namespace zelu
