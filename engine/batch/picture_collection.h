// The pictures a run takes from the paths it is given: files as given, the pictures of a
// folder in the byte order of their names (with recursive, of its subfolders too). Every
// folder is walked once and every file listed once, however many links or paths lead to
// them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelu {

class PictureCollection {
 public:
  struct Rules {
    bool recursive = false;
    bool hidden = true;  // names starting with "." are taken from folders
  };

  explicit PictureCollection(Rules rules) : rules_(rules) {}

  // A file is listed whatever its type: the run says why it cannot be read.
  void AddFile(const std::filesystem::path& path, const std::string& subfolder = {});
  void AddFolder(const std::filesystem::path& folder, const std::string& subfolder = {});

  const std::vector<std::string>& files() const { return files_; }
  // Parallel to files(): the folder below the destination that keeps a tree's shape.
  const std::vector<std::string>& subfolders() const { return subfolders_; }

 private:
  Rules rules_;
  std::set<std::pair<dev_t, ino_t>> folders_seen_;
  std::set<std::pair<dev_t, ino_t>> files_seen_;
  std::vector<std::string> files_;
  std::vector<std::string> subfolders_;
};

}  // namespace zelu
