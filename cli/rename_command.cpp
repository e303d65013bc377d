#include "rename_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/file_functions.h"
#include "core/ini_file.h"
#include "core/text_util.h"
#include "operations/rename/file_name_rules.h"
#include "operations/rename/rename_files.h"
#include "operations/rename/rename_journal.h"
#include "operations/rename/rename_list.h"
#include "operations/rename/template_history.h"
#include "settings_setup.h"

namespace zelu::cli {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// The dialog's text boxes refuse these as they are typed.
constexpr std::string_view kForbiddenCharacters = "\"/:;<>\\|";

struct RenameArguments {
  std::vector<std::string> files;
  std::string settings_folder;
  bool dry_run = false;
  bool undo = false;
  bool journal = true;
};

void Warn(const std::string& message) {
  std::fprintf(stderr, "zelu-batch rename: %s\n", message.c_str());
}

int UsageError(const std::string& message) {
  Warn(message);
  return kExitUsage;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool BoxText(const std::string& text, std::size_t max_characters, std::string& out) {
  if (CharacterCount(text) > max_characters ||
      text.find_first_of(kForbiddenCharacters) != std::string::npos)
    return false;
  out = text;
  return true;
}

bool Number(const std::string& text, int low, int high, int& out) {
  const std::optional<long long> value = ParseInteger(text);
  if (!value || *value < low || *value > high) return false;
  out = static_cast<int>(*value);
  return true;
}

template <typename T>
bool Choice(const std::string& text, std::initializer_list<std::pair<std::string_view, T>> names,
            T& out) {
  for (const auto& [name, value] : names) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  return false;
}

// The dialog's first template: the first file's name without its trailing digits, then
// "<序号>" (IMG_0012.jpg gives IMG_<序号>).
std::string FirstTemplate(const std::string& path) {
  std::string name = SourceName(path);
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  return name + "<序号>";
}

// Applies the options over the stored settings; an exit status when they are not usable.
std::optional<int> Parse(const std::vector<std::string>& arguments, RenameSettings& s,
                         RenameArguments& run) {
  std::optional<bool> custom;
  std::optional<std::string> start, digits;
  std::optional<std::string> template_text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--dry-run") {
      run.dry_run = true;
      continue;
    }
    if (option == "--undo") {
      run.undo = true;
      continue;
    }
    if (option == "--no-journal") {
      run.journal = false;
      continue;
    }
    if (option.empty() || option[0] != '-') {
      run.files.push_back(option);
      continue;
    }
    if (i + 1 >= arguments.size()) return UsageError(option + " needs a value");
    const std::string& value = arguments[++i];
    bool ok = true;
    if (option == "--settings") {
      run.settings_folder = value;
    } else if (option == "--scheme") {
      bool is_custom = false;
      ok = Choice<bool>(value, {{"simple", false}, {"custom", true}}, is_custom);
      custom = is_custom;
    } else if (option == "-t" || option == "--template") {
      template_text = value;
      custom = true;
    } else if (option == "--mode") {
      ok = Choice<RenameMode>(value,
                              {{"original", RenameMode::kOriginalName},
                               {"date", RenameMode::kDate},
                               {"number", RenameMode::kNumber},
                               {"replace", RenameMode::kReplaceText}},
                              s.mode);
      custom = false;
    } else if (option == "--before") {
      ok = BoxText(value, 30, s.text_before);
    } else if (option == "--after") {
      ok = BoxText(value, 30, s.text_after);
    } else if (option == "--find") {
      ok = BoxText(value, 30, s.find_text);
    } else if (option == "--replace") {
      ok = BoxText(value, 30, s.replace_text);
    } else if (option == "--date-format") {
      ok = Choice<bool>(value, {{"yyyy-mm-dd-hhnnss", false}, {"yyyy-mm-dd", true}}, s.date_only);
    } else if (option == "--date-source") {
      ok = Choice<RenameDateSource>(value,
                                    {{"exif", RenameDateSource::kExif},
                                     {"file", RenameDateSource::kFile},
                                     {"system", RenameDateSource::kSystem}},
                                    s.date_source);
    } else if (option == "--start") {
      start = value;
    } else if (option == "--digits") {
      digits = value;
    } else if (option == "--separator") {
      ok = BoxText(value, 2, s.separator);
    } else if (option == "--width") {
      ok = Number(value, 1, 10, s.separator_digits);
    } else {
      return UsageError("unknown option " + option);
    }
    if (!ok) return UsageError("bad value for " + option + ": " + value);
  }
  if (custom) s.custom_scheme = *custom;
  if (start && !Number(*start, 0, 999, s.custom_scheme ? s.custom_start : s.simple_start))
    return UsageError("bad value for --start: " + *start);
  if (digits && !Number(*digits, 1, 10, s.custom_scheme ? s.custom_digits : s.simple_digits))
    return UsageError("bad value for --digits: " + *digits);
  if (run.undo) {
    if (!run.files.empty()) return UsageError("--undo takes no files");
    return std::nullopt;
  }
  if (run.files.empty()) return UsageError("no files");
  // Full paths, so the journal can undo the run from any working folder.
  for (std::string& file : run.files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return UsageError(file + ": no such file");
    file = std::filesystem::absolute(file, error).lexically_normal().string();
  }
  s.template_text = template_text ? *template_text : FirstTemplate(run.files.front());
  return std::nullopt;
}

// The new-name column as the run leaves each entry: its new name, its own name when it is
// left alone, the name that stops the run, or a mark for entries the run never reaches.
std::string Shown(const RenameEntry& entry, const std::vector<RenameStep>& steps,
                  std::size_t index) {
  if (index >= steps.size()) return "（未处理）";
  const RenameStep& step = steps[index];
  if (step.action == RenameStep::Action::kFail) return "出现错误：" + entry.new_name;
  return std::filesystem::path(step.to).filename().string();
}

// The table of the dry run; the failure that would stop the run goes to stderr, as the
// real run reports it.
int PrintTable(RenameList& list) {
  const std::vector<RenameStep> steps = PlanRenames(list);
  std::printf("原文件名\t扩展名\tEXIF\t新文件名\n");
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const RenameEntry& entry = list.entries()[i];
    std::printf("%s\t%s\t%s\t%s\n", entry.path.c_str(), entry.extension.c_str(),
                entry.has_exif ? "有" : "无", Shown(entry, steps, i).c_str());
  }
  if (steps.empty() || steps.back().action != RenameStep::Action::kFail) return 0;
  Warn(ReplaceAll(RenameFailureMessage(steps.back().from, steps.back().to), "\r\n", "\n"));
  return kExitFailed;
}

int Undo(const SettingsFolder& settings) {
  const UndoOutcome outcome = UndoRenames(RenameJournalFile(settings));
  for (const std::string& refusal : outcome.refusals)
    std::fprintf(stderr, "zelu-batch rename --undo: %s\n", refusal.c_str());
  std::printf("%d renamed back\n", outcome.restored);
  return outcome.refusals.empty() ? 0 : kExitFailed;
}

// Renames, then keeps the journal, the settings and the template history. Nothing is
// renamed when the journal cannot be written, unless the run goes without one.
int Rename(const SettingsFolder& settings, IniFile& ini, RenameList& list, bool with_journal) {
  RenameJournalWriter journal(RenameJournalFile(settings));
  if (with_journal && !journal.Open()) {
    const std::string reason = std::strerror(errno);
    return UsageError("cannot write the undo journal " + RenameJournalFile(settings) + ": " +
                      reason + "; nothing renamed (--no-journal renames without it)");
  }
  const RenameOutcome outcome = RenameListedFiles(list);
  for (const RenamedFile& file : outcome.renamed)
    std::printf("%s -> %s\n", file.from.c_str(), file.to.c_str());
  if (outcome.failed) Warn(ReplaceAll(outcome.message, "\r\n", "\n"));
  if (with_journal && !journal.Keep(outcome.renamed)) {
    const std::string reason = std::strerror(errno);
    Warn("cannot write the undo journal " + RenameJournalFile(settings) + ": " + reason);
  }
  if (list.settings().custom_scheme) {
    TemplateHistory history(settings.TemplateHistoryFile());
    history.Load();  // an unreadable history is reported below, as Save() refuses it
    RememberTemplate(history.templates(), list.settings().template_text);
    if (!history.Save()) Warn("cannot save " + history.path() + ": " + history.error());
  }
  WriteRenameSettings(ini, list.settings());
  if (!ini.Save()) Warn("cannot save " + ini.path() + ": " + ini.error());
  return outcome.failed ? kExitFailed : 0;
}

}  // namespace

int RenameCommand(const std::vector<std::string>& arguments) {
  std::string settings_option;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "--settings") settings_option = arguments[i + 1];
  const std::optional<SettingsFolder> settings = OpenSettingsFolder(settings_option);
  if (!settings) return UsageError("no settings folder (HOME is not set)");
  IniFile ini(settings->SettingsFile());
  LoadSettingsFile(*settings, ini, "rename");
  RenameSettings rename_settings = ReadRenameSettings(ini);
  RenameArguments run;
  if (const std::optional<int> status = Parse(arguments, rename_settings, run)) return *status;
  if (run.undo) return Undo(*settings);
  RenameList list(rename_settings);
  list.Add(run.files);
  if (run.dry_run) return PrintTable(list);
  return Rename(*settings, ini, list, run.journal);
}

}  // namespace zelu::cli
