// The journal of the last rename run, kept in the settings folder so that the run can be
// undone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/settings_folder.h"
#include "engine/rename/rename_files.h"

namespace zelu {

std::string RenameJournalFile(const SettingsFolder& settings);

// The journal of a run. It is opened before the first rename, so a run whose journal
// cannot be written is never started.
class RenameJournalWriter {
 public:
  explicit RenameJournalWriter(std::string path);

  // False (errno set) when the journal cannot be written.
  bool Open();
  // Writes the renamed files and puts the journal in place of the last one; with none,
  // the last one stays.
  bool Keep(const std::vector<RenamedFile>& renamed);

 private:
  AtomicFile file_;
};
// False when the journal is missing or damaged.
bool ReadRenameJournal(const std::string& path, std::vector<RenamedFile>& renamed);

struct UndoOutcome {
  int restored = 0;
  std::vector<std::string> refusals;  // one line per entry left as it is
};

// Renames the journal's files back, last first. An entry whose new file was since removed
// or replaced by another file, or whose old name is taken again, is refused and left alone.
// The journal is removed afterwards, so a run is undone once.
UndoOutcome UndoRenames(const std::string& journal_path);

}  // namespace zelu
