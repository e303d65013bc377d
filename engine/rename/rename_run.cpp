/*
 * Carries one rename from start to end: the journal is opened before any file changes its name,
 * then the renames run, and the journal, template history and settings are kept in that order.
 * Each later save reports into its own field of the outcome, so a failure in one does not hold
 * back the next.
 */
#include "engine/rename/rename_run.h"

#include <cerrno>
#include <cstring>

#include "engine/core/translate.h"
#include "engine/rename/rename_journal.h"
#include "engine/rename/template_history.h"

namespace zelu {
namespace {

// Right after the failing call, while errno still says why.
std::string JournalError(const std::string& path) {
  return Format(Tr("cannot write the undo journal %s: %s"), path.c_str(), std::strerror(errno));
}

std::string SaveError(const std::string& path, const std::string& reason) {
  return Format(Tr("cannot save %s: %s"), path.c_str(), reason.c_str());
}

}  // namespace

RenameRunOutcome RunRename(RenameList& list, const SettingsFolder& folder, IniFile& ini,
                           UndoJournal journal) {
  RenameRunOutcome outcome;
  if (list.entries().empty()) return outcome;
  const std::string journal_path = RenameJournalFile(folder);
  RenameJournalWriter writer(journal_path);
  const bool keep_journal = journal == UndoJournal::kKeep;
  // With kWithout the short circuit leaves the writer unopened, so its path cannot fail the run.
  if (keep_journal && !writer.Open()) {
    outcome.refused = true;
    outcome.journal_error = JournalError(journal_path);
    return outcome;
  }
  outcome.renames = RenameListedFiles(list);
  if (keep_journal && !writer.Keep(outcome.renames.renamed))
    outcome.journal_error = JournalError(journal_path);
  if (list.settings().custom_scheme) {
    TemplateHistory history(folder.TemplateHistoryFile());
    history.Load();  // an unreadable history is refused by Save()
    // Edits the loaded lines in place; Save() then writes them, so Load() has to come first.
    RememberTemplate(history.lines(), list.settings().template_text);
    if (!history.Save()) outcome.history_error = SaveError(history.path(), history.error());
  }
  list.settings().Write(ini);
  if (!ini.Save()) outcome.settings_error = SaveError(ini.path(), ini.error());
  return outcome;
}

}  // namespace zelu
