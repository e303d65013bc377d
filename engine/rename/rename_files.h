// The rename step: every listed file renamed in its own folder, list order, stopping at
// the first failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rename/rename_list.h"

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

// What a run does with one entry, worked out before any file is touched.
struct RenameStep {
  enum class Action {
    kRename,
    kKeep,  // the target equals the path ignoring letter case: the file is left alone
    kFail,  // the name cannot be used: the run stops here
  };
  Action action = Action::kRename;
  std::string from;
  std::string to;  // the target; from for kKeep; for kFail the unusable name in from's folder
};

// Recomputes the names and plans the run: the steps in list order up to the first
// failure, where the run stops. A target taken by another file, or by an earlier step,
// gets the first free separator number; a name freed by an earlier step may be taken.
// A dry run shows this plan; a real run carries it out.
std::vector<RenameStep> PlanRenames(RenameList& list);

// The new-name column as the planned run leaves entry index: its new file name, its own
// name when it is left alone, the name that stops the run, or a mark for an entry the run
// never reaches.
std::string PlannedName(const RenameEntry& entry, const std::vector<RenameStep>& steps,
                        std::size_t index);

struct RenameOutcome {
  std::vector<RenamedFile> renamed;
  bool failed = false;
  std::string message;  // "更名文件 %s 出现错误\r\n将要更名为：%s" on failure
};

// Plans the run, then renames by the plan, never replacing a file; a step that fails,
// or a rename that fails, stops the run.
RenameOutcome RenameListedFiles(RenameList& list);

// The failure message for one entry.
std::string RenameFailureMessage(const std::string& path, const std::string& target);

}  // namespace zelu
