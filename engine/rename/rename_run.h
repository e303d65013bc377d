// A whole rename run as "开始更名" makes it: the undo journal opened first, the files
// renamed, then the journal, the template history and the settings kept.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_folder.h"
#include "engine/rename/rename_files.h"
#include "engine/rename/rename_list.h"

namespace zelu {

enum class UndoJournal { kKeep, kWithout };

struct RenameRunOutcome {
  // The journal could not be opened, so nothing was renamed or saved.
  bool refused = false;
  RenameOutcome renames;
  // Why a file the run keeps was not written; empty when it was, or was not needed.
  std::string journal_error;   // "cannot write the undo journal PATH: REASON"
  std::string history_error;   // "cannot save PATH: REASON" (custom scheme only)
  std::string settings_error;  // "cannot save PATH: REASON"
};

// Renames the listed files (rename_files.h), then keeps the journal, puts a custom
// template on top of the history and writes section "BatRename" into ini, saving it. An
// empty list does nothing; a failed rename stops the renames but not the saving.
RenameRunOutcome RunRename(RenameList& list, const SettingsFolder& folder, IniFile& ini,
                           UndoJournal journal);

}  // namespace zelu
