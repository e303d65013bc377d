/*
 * Plans a whole run before touching a file, then carries the plan out. PlanRenames refreshes the
 * list's names and settles each target in list order, with NamesDuringRun standing in for the disk
 * as the earlier steps will have left it. RenameListedFiles follows those steps, stops at the
 * first failure and records the identity of each renamed file.
 */
#include "engine/rename/rename_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/file_functions.h"
#include "engine/core/text_util.h"
#include "engine/core/translate.h"
#include "engine/rename/file_name_rules.h"
#include "engine/core/no_replace_rename.h"

namespace zelu {
namespace {

bool ExistsOnDisk(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still occupies its name.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& path) {
  return AddTrailingSeparator(std::filesystem::path(path).parent_path().string());
}

// The names as they stand at some step of a run: on disk, or claimed by an earlier step,
// and not left by one.
class NamesDuringRun {
 public:
  bool Taken(const std::string& path) const {
    // After a.jpg is planned to become b.jpg, a.jpg is free although it is still on disk; once a
    // later step claims it, it is taken again. That is why claimed_ is asked first.
    return claimed_.count(path) > 0 || (left_.count(path) == 0 && ExistsOnDisk(path));
  }
  void Rename(const std::string& from, const std::string& to) {
    left_.insert(from);
    claimed_.insert(to);
  }

 private:
  std::set<std::string> claimed_;
  std::set<std::string> left_;
};

// The target of entry index, or nothing when its name cannot be used.
std::optional<std::string> TargetOf(const RenameList& list, std::size_t index,
                                    const NamesDuringRun& names) {
  const RenameEntry& entry = list.entries()[index];
  const std::string folder = FolderOf(entry.path);
  if (!IsUsableFileName(entry.new_name)) return std::nullopt;
  std::string target = folder + entry.new_name;
  // A file's own path is on disk and would count as taken, so it is let through first. The
  // comparison is exact, letter case included.
  if (target == entry.path || !names.Taken(target)) return target;
  const RenameSettings& settings = list.settings();
  // Starts from the freshly computed name, because entry.new_name may already carry a number from
  // the list's duplicate check and would gain a second one.
  const std::string stem = DropExtension(list.ComputeName(index));
  const std::string separator(TrimBlanks(settings.separator));
  // With separator "-" and one digit, a.jpg and a-1.jpg being taken gives a-2.jpg. The search ends
  // at a free name or at one that is not usable, such as one grown too long.
  for (long long k = 1;; ++k) {
    const std::string name =
        NumberedName(stem, separator, k, settings.separator_digits, entry.extension);
    if (!IsUsableFileName(name)) return std::nullopt;
    target = folder + name;
    if (!names.Taken(target)) return target;
  }
}

}  // namespace

bool ReadFileIdentity(const std::string& path, FileIdentity& identity) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
  identity.modified_ns = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
                         static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
  return true;
}

std::string RenameFailureMessage(const std::string& path, const std::string& target) {
  return Format(Tr("更名文件 %s 出现错误\r\n将要更名为：%s"), path.c_str(), target.c_str());
}

std::vector<RenameStep> PlanRenames(RenameList& list) {
  // Must come before any target is chosen: it also trims the setting texts that ComputeName uses
  // in TargetOf.
  list.Recompute();
  std::vector<RenameStep> steps;
  NamesDuringRun names;
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const RenameEntry& entry = list.entries()[i];
    const std::optional<std::string> target = TargetOf(list, i, names);
    if (!target) {
      steps.push_back(
          {RenameStep::Action::kFail, entry.path, FolderOf(entry.path) + entry.new_name});
      // Later entries get no step, which is how PlannedName recognises them as not reached.
      break;
    }
    if (*target == entry.path) {
      steps.push_back({RenameStep::Action::kKeep, entry.path, entry.path});
      continue;
    }
    // Recorded only for real renames; a kept file stays on disk, where Taken() finds it.
    names.Rename(entry.path, *target);
    steps.push_back({RenameStep::Action::kRename, entry.path, *target});
  }
  return steps;
}

std::string PlannedName(const RenameEntry& entry, const std::vector<RenameStep>& steps,
                        std::size_t index) {
  if (index >= steps.size()) return Tr("（未处理）");
  // Each planned entry adds exactly one step, so step and entry share an index.
  const RenameStep& step = steps[index];
  if (step.action == RenameStep::Action::kFail)
    return Format(Tr("出现错误：%s"), entry.new_name.c_str());
  return std::filesystem::path(step.to).filename().string();
}

RenameOutcome RenameListedFiles(RenameList& list) {
  RenameOutcome outcome;
  for (const RenameStep& step : PlanRenames(list)) {
    if (step.action == RenameStep::Action::kKeep) continue;
    FileIdentity identity;
    // The order matters: a failed step never reaches the disk, and the identity is read only once
    // the file bears its new name.
    if (step.action == RenameStep::Action::kFail || !RenameWithoutReplacing(step.from, step.to) ||
        !ReadFileIdentity(step.to, identity)) {
      outcome.failed = true;
      outcome.message = RenameFailureMessage(step.from, step.to);
      // Files renamed before this point keep their new names and stay in outcome.renamed.
      break;
    }
    outcome.renamed.push_back({step.from, step.to, identity});
  }
  return outcome;
}

}  // namespace zelu
