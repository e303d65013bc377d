// The rename step: every listed file renamed in its own folder, list order, stopping at
// the first failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "operations/rename/rename_list.h"

namespace zelu {

// What tells a file apart from a later one of the same name: an inode number may be
// reused, so size and modification time come with it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// False when the name does not exist.
bool ReadFileIdentity(const std::string& path, FileIdentity& identity);

struct RenamedFile {
  std::string from;
  std::string to;
  FileIdentity identity;  // of the file under its new name
};

struct RenameOutcome {
  std::vector<RenamedFile> renamed;
  bool failed = false;
  std::string message;  // "更名文件 %s 出现错误\r\n将要更名为：%s" on failure
};

// Recomputes the names, then renames. A target taken on disk by another file gets the
// first free separator number; a target equal to the path ignoring letter case is left
// alone; a name that is not usable, or a rename that fails, stops the run.
RenameOutcome RenameListedFiles(RenameList& list);

// The failure message for one entry.
std::string RenameFailureMessage(const std::string& path, const std::string& target);

}  // namespace zelu
