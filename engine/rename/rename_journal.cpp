#include "engine/rename/rename_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/core/file_io.h"
#include "engine/core/translate.h"
#include "engine/core/no_replace_rename.h"

namespace zelu {
namespace {

// Fields end with a NUL byte, which no path holds: device, inode, size, modification
// time, old path, new path.
constexpr std::size_t kFieldsPerEntry = 6;

bool ParseNumber(std::string_view text, std::uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

std::string Encode(const std::vector<RenamedFile>& renamed) {
  std::string text;
  for (const RenamedFile& file : renamed) {
    const FileIdentity& id = file.identity;
    for (const std::string& field :
         {std::to_string(id.device), std::to_string(id.inode), std::to_string(id.size),
          std::to_string(id.modified_ns), file.from, file.to}) {
      text += field;
      text += '\0';
    }
  }
  return text;
}

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Appends the records of text to renamed up to the first damaged one; why that one cannot
// be read, or empty when every record could.
std::string ParseRecords(std::string_view text, std::vector<RenamedFile>& renamed) {
  for (int number = 1; !text.empty(); ++number) {
    std::string_view fields[kFieldsPerEntry];
    for (std::string_view& field : fields) {
      const std::size_t end = text.find('\0');
      if (end == std::string_view::npos) return Format(Tr("record %d is cut short"), number);
      field = text.substr(0, end);
      text.remove_prefix(end + 1);
    }
    RenamedFile file{std::string(fields[4]), std::string(fields[5]), {}};
    if (!ParseNumber(fields[0], file.identity.device) ||
        !ParseNumber(fields[1], file.identity.inode) ||
        !ParseNumber(fields[2], file.identity.size) ||
        !ParseNumber(fields[3], file.identity.modified_ns) || file.from.empty() || file.to.empty())
      return Format(Tr("record %d is not a rename"), number);
    renamed.push_back(std::move(file));
  }
  return {};
}

// Renames one file back; a refusal, or empty when it went back.
std::string UndoOne(const RenamedFile& file) {
  FileIdentity now;
  if (!ReadFileIdentity(file.to, now))
    return Format(Tr("%s: removed since the rename"), file.to.c_str());
  if (now != file.identity)
    return Format(Tr("%s: replaced by another file since the rename"), file.to.c_str());
  if (!RenameWithoutReplacing(file.to, file.from))
    return Format(Tr("%s: cannot be renamed back to %s"), file.to.c_str(), file.from.c_str());
  return {};
}

// Leaves only the records still to undo in the journal; a refusal when it cannot.
std::string KeepOnly(const std::string& path, const std::vector<RenamedFile>& left) {
  if (left.empty()) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return Format(Tr("cannot remove the undo journal %s: %s"), path.c_str(), std::strerror(errno));
  }
  if (WriteFileAtomically(path, AsBytes(Encode(left)))) return {};
  return Format(Tr("cannot write the undo journal %s: %s"), path.c_str(), std::strerror(errno));
}

}  // namespace

std::string RenameJournalFile(const SettingsFolder& settings) {
  return settings.folder() + "/brRename.journal";
}

RenameJournalWriter::RenameJournalWriter(std::string path) : file_(std::move(path)) {}

bool RenameJournalWriter::Open() {
  // Keep() puts the journal in place by a rename, which cannot replace a folder; that
  // must be known before any file is renamed.
  struct stat st {};
  if (::lstat(file_.target_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return file_.Open();
}

bool RenameJournalWriter::Keep(const std::vector<RenamedFile>& renamed) {
  if (renamed.empty()) {
    file_.Discard();
    return true;
  }
  return file_.Write(AsBytes(Encode(renamed))) && file_.Commit();
}

bool ReadRenameJournal(const std::string& path, RenameJournal& journal) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, std::uint64_t{1} << 28)) return false;
  journal.renamed.clear();
  journal.damage = ParseRecords(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), journal.renamed);
  return true;
}

UndoOutcome UndoRenames(const std::string& journal_path) {
  UndoOutcome outcome;
  RenameJournal journal;
  if (!ReadRenameJournal(journal_path, journal)) {
    outcome.nothing_to_undo = errno == ENOENT;
    outcome.refusals.push_back(outcome.nothing_to_undo
                                   ? std::string(Tr("no rename to undo"))
                                   : Format(Tr("cannot read the undo journal %s: %s"),
                                            journal_path.c_str(), std::strerror(errno)));
    return outcome;
  }
  if (journal.renamed.empty() && journal.damage.empty()) {
    outcome.nothing_to_undo = true;
    outcome.refusals.push_back(
        Format(Tr("the undo journal %s is empty: no rename to undo"), journal_path.c_str()));
    return outcome;
  }
  if (!journal.damage.empty())
    outcome.refusals.push_back(Format(Tr("the undo journal %s is damaged: %s"),
                                      journal_path.c_str(), journal.damage.c_str()));
  // Refused records are kept in their order, so a later undo still goes last first.
  std::vector<RenamedFile> left;
  for (auto it = journal.renamed.rbegin(); it != journal.renamed.rend(); ++it) {
    const std::string refusal = UndoOne(*it);
    if (refusal.empty()) {
      ++outcome.restored;
    } else {
      outcome.refusals.push_back(refusal);
      left.push_back(*it);
    }
  }
  std::reverse(left.begin(), left.end());
  if (const std::string error = KeepOnly(journal_path, left); !error.empty())
    outcome.refusals.push_back(error);
  return outcome;
}

}  // namespace zelu
