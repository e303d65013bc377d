#include "engine/rename/rename_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "engine/core/file_io.h"
#include "engine/core/translate.h"
#include "engine/core/no_replace_rename.h"

namespace zelu {
namespace {

// Fields end with a NUL byte, which no path holds: device, inode, size, modification
// time, old path, new path.
constexpr std::size_t kFieldsPerEntry = 6;

bool ParseNumber(const std::string& text, std::uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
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
  return file_.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) &&
         file_.Commit();
}

bool ReadRenameJournal(const std::string& path, std::vector<RenamedFile>& renamed) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, std::uint64_t{1} << 28)) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) return false;
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (fields.size() % kFieldsPerEntry != 0) return false;
  renamed.clear();
  for (std::size_t i = 0; i < fields.size(); i += kFieldsPerEntry) {
    RenamedFile file{fields[i + 4], fields[i + 5], {}};
    if (!ParseNumber(fields[i], file.identity.device) ||
        !ParseNumber(fields[i + 1], file.identity.inode) ||
        !ParseNumber(fields[i + 2], file.identity.size) ||
        !ParseNumber(fields[i + 3], file.identity.modified_ns) || file.from.empty() ||
        file.to.empty())
      return false;
    renamed.push_back(std::move(file));
  }
  return true;
}

UndoOutcome UndoRenames(const std::string& journal_path) {
  UndoOutcome outcome;
  std::vector<RenamedFile> renamed;
  if (!ReadRenameJournal(journal_path, renamed)) {
    outcome.refusals.push_back(Tr("no rename to undo"));
    return outcome;
  }
  for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
    FileIdentity now;
    if (!ReadFileIdentity(it->to, now)) {
      outcome.refusals.push_back(Format(Tr("%s: removed since the rename"), it->to.c_str()));
    } else if (now != it->identity) {
      outcome.refusals.push_back(
          Format(Tr("%s: replaced by another file since the rename"), it->to.c_str()));
    } else if (!RenameWithoutReplacing(it->to, it->from)) {
      outcome.refusals.push_back(
          Format(Tr("%s: cannot be renamed back to %s"), it->to.c_str(), it->from.c_str()));
    } else {
      ++outcome.restored;
    }
  }
  ::unlink(journal_path.c_str());
  return outcome;
}

}  // namespace zelu
