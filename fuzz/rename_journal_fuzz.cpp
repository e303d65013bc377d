// Arbitrary bytes as the rename journal: its intact records are read, and written again
// they must read back the same and whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/file_io.h"
#include "engine/rename/rename_journal.h"

namespace {

// Made afresh for each process, so fuzzers running side by side do not overwrite each other's
// journals.
std::string g_folder;

bool SameRecords(const std::vector<zelu::RenamedFile>& a, const std::vector<zelu::RenamedFile>& b) {
  // Comparing the sizes first keeps b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].from != b[i].from || a[i].to != b[i].to || !(a[i].identity == b[i].identity))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char folder[] = "/tmp/zelu-journal-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string journal = g_folder + "/read.journal";
  if (!zelu::WriteFileAtomically(journal, {data, size})) std::abort();
  zelu::RenameJournal read;
  // Reading has to succeed whatever the bytes are; broken records in the input are no reason to
  // fail.
  if (!zelu::ReadRenameJournal(journal, read)) std::abort();
  if (read.renamed.empty()) return 0;
  zelu::RenameJournalWriter writer(g_folder + "/written.journal");
  if (!writer.Open() || !writer.Keep(read.renamed)) std::abort();
  zelu::RenameJournal again;
  // Damage is accepted in the input but not here, since this journal was written from intact
  // records alone.
  if (!zelu::ReadRenameJournal(g_folder + "/written.journal", again) || !again.damage.empty() ||
      !SameRecords(read.renamed, again.renamed))
    std::abort();
  return 0;
}
