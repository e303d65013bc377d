/*
 * Carries out a rename list on disk. The names are recomputed once at the start; each entry then
 * gets a target in its own folder, is renamed, and has its identity recorded under the new name.
 * Targets are checked against the disk just before each rename, so names taken by earlier entries
 * of the same run are avoided too.
 */
#include "operations/rename/rename_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "core/file_functions.h"
#include "core/text_util.h"
#include "operations/rename/file_name_rules.h"
#include "operations/rename/no_replace_rename.h"

namespace zelu {
namespace {

// lstat looks at the link itself, so a symbolic link whose target is gone still counts as taken.
bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& path) {
  return AddTrailingSeparator(std::filesystem::path(path).parent_path().string());
}

// The target of entry index, or nothing when its name cannot be used.
std::optional<std::string> TargetOf(const RenameList& list, std::size_t index) {
  const RenameEntry& entry = list.entries()[index];
  const std::string folder = FolderOf(entry.path);
  if (!IsUsableFileName(entry.new_name)) return std::nullopt;
  std::string target = folder + entry.new_name;
  // A target that differs from the path at most in letter case is returned without probing the
  // disk, which could find the file itself and number it needlessly. The caller then skips the
  // entry.
  if (EqualsIgnoringCase(target, entry.path) || !NameTaken(target)) return target;
  const RenameSettings& settings = list.settings();
  const std::string stem = DropExtension(list.ComputeName(index));
  const std::string separator(TrimBlanks(settings.separator));
  // Counts up from 1 to the first name free on disk; a numbered name that is not usable ends the
  // search without a target.
  for (long long k = 1;; ++k) {
    const std::string name =
        NumberedName(stem, separator, k, settings.separator_digits, entry.extension);
    if (!IsUsableFileName(name)) return std::nullopt;
    target = folder + name;
    if (!NameTaken(target)) return target;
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
  return "更名文件 " + path + " 出现错误\r\n将要更名为：" + target;
}

RenameOutcome RenameListedFiles(RenameList& list) {
  list.Recompute();
  RenameOutcome outcome;
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const RenameEntry& entry = list.entries()[i];
    const std::optional<std::string> target = TargetOf(list, i);
    // A skipped entry counts neither as renamed nor as failed.
    if (target && EqualsIgnoringCase(*target, entry.path)) continue;
    FileIdentity identity;
    // The order matters: the rename needs a target, and the identity can be read only once the
    // file bears its new name.
    if (!target || !RenameWithoutReplacing(entry.path, *target) ||
        !ReadFileIdentity(*target, identity)) {
      outcome.failed = true;
      outcome.message = RenameFailureMessage(
          entry.path, target ? *target : FolderOf(entry.path) + entry.new_name);
      // Earlier renames are not undone and stay listed in outcome.renamed.
      break;
    }
    outcome.renamed.push_back({entry.path, *target, identity});
  }
  return outcome;
}

}  // namespace zelu
