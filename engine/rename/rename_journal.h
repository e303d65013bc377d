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
// The records of a journal, in the order the files were renamed.
struct RenameJournal {
  std::vector<RenamedFile> renamed;
  // Why the records after the intact ones cannot be read ("record 3 is cut short"); empty
  // for a whole journal.
  std::string damage;
};

// False (errno set) when the journal cannot be read, ENOENT when there is none. A damaged
// journal still gives the intact records before the damage.
bool ReadRenameJournal(const std::string& path, RenameJournal& journal);

struct UndoOutcome {
  // No journal, or one without a single byte: there is nothing to undo.
  bool nothing_to_undo = false;
  int restored = 0;
  // One line per record left as it is, the journal's damage, a journal that cannot be read
  // or written again.
  std::vector<std::string> refusals;
};

// Renames the journal's files back, last first. A record whose new file was since removed
// or replaced by another file, or whose old name is taken again, is refused and left alone.
// The journal then keeps only the refused records, so that undo can be tried again once
// their way is clear; it is removed when none is left.
UndoOutcome UndoRenames(const std::string& journal_path);

}  // namespace zelu
