/*
 * Renames files by the stored settings with the command-line options laid over them, shows the
 * same as a table, or reverses renames from the journal. RenameCommand loads the settings folder
 * first, because Parse writes its options over what was stored. Parse fills two objects:
 * RenameSettings for how names are formed, RenameArguments for what to do with them. One of Undo,
 * PrintTable or Rename then takes over, and its result is the exit status: 0 when it went well, 1
 * when a rename or an undo failed, 2 for unusable arguments or a run refused for want of a
 * journal.
 */
#include "rename_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/file_functions.h"
#include "engine/core/text_util.h"
#include "engine/core/translate.h"
#include "engine/rename/rename_dialog_rules.h"
#include "engine/rename/rename_journal.h"
#include "engine/rename/rename_run.h"
#include "settings_setup.h"

namespace zelu::cli {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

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

// Writes out only when the text fits, so a refused value leaves the setting as it was.
bool BoxText(const std::string& text, std::size_t max_characters, std::string& out) {
  if (!FitsTextBox(text, max_characters)) return false;
  out = text;
  return true;
}

// Rejects text that is not an integer as well as a number outside the range; out changes only on
// success.
bool Number(const std::string& text, NumberRange range, int& out) {
  const std::optional<long long> value = ParseInteger(text);
  if (!value || !range.Contains(*value)) return false;
  out = static_cast<int>(*value);
  return true;
}

// Matches the whole word, case included, and leaves out alone when no name fits.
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

// Applies the options over the stored settings; an exit status when they are not usable.
std::optional<int> Parse(const std::vector<std::string>& arguments, RenameSettings& s,
                         RenameArguments& run) {
  // The scheme and the two numbers are held back until all options are read, because --start and
  // --digits go to different fields for the custom and the simple scheme. That way "--start 5
  // --scheme custom" sets custom_start just as the opposite order does.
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
    // Whatever does not begin with a dash is a file, an empty argument included, which the file
    // check further down then refuses.
    if (option.empty() || option[0] != '-') {
      run.files.push_back(option);
      continue;
    }
    if (i + 1 >= arguments.size())
      return UsageError(Format(Tr("%s needs a value"), option.c_str()));
    // The next argument is taken as the value whatever it looks like, so "--before -x" puts "-x"
    // before the name.
    const std::string& value = arguments[++i];
    bool ok = true;
    if (option == "--settings") {
      run.settings_folder = value;
    } else if (option == "--scheme") {
      bool is_custom = false;
      ok = Choice<bool>(value, {{"simple", false}, {"custom", true}}, is_custom);
      custom = is_custom;
    } else if (option == "-t" || option == "--template") {
      // A template implies the custom scheme and --mode the simple one; of these and --scheme, the
      // last one given decides. "-t X --mode date" therefore ends up simple.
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
      ok = BoxText(value, kTextBoxLength, s.text_before);
    } else if (option == "--after") {
      ok = BoxText(value, kTextBoxLength, s.text_after);
    } else if (option == "--find") {
      ok = BoxText(value, kTextBoxLength, s.find_text);
    } else if (option == "--replace") {
      ok = BoxText(value, kTextBoxLength, s.replace_text);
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
      ok = BoxText(value, kSeparatorLength, s.separator);
    } else if (option == "--width") {
      ok = Number(value, kDigitsRange, s.separator_digits);
    } else {
      return UsageError(Format(Tr("unknown option %s"), option.c_str()));
    }
    // The one check for all branches above; it returns at once, so a half-applied set of options
    // is never used for a run.
    if (!ok) return UsageError(Format(Tr("bad value for %s: %s"), option.c_str(), value.c_str()));
  }
  // With none of the scheme options given, the stored scheme stands.
  if (custom) s.custom_scheme = *custom;
  // The conditional picks one of two fields, and Number writes straight into it. A missing option
  // skips the call and keeps the stored number.
  if (start && !Number(*start, kStartRange, s.custom_scheme ? s.custom_start : s.simple_start))
    return UsageError(Format(Tr("bad value for %s: %s"), "--start", start->c_str()));
  if (digits && !Number(*digits, kDigitsRange, s.custom_scheme ? s.custom_digits : s.simple_digits))
    return UsageError(Format(Tr("bad value for %s: %s"), "--digits", digits->c_str()));
  // An undo takes its files from the journal, so it leaves before the check that demands some.
  if (run.undo) {
    if (!run.files.empty()) return UsageError(Tr("--undo takes no files"));
    return std::nullopt;
  }
  if (run.files.empty()) return UsageError(Tr("no files"));
  // Full paths, so the journal can undo the run from any working folder.
  for (std::string& file : run.files) {
    // With an error_code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
      return UsageError(Format(Tr("%s: no such file"), file.c_str()));
    // Normalising works on the text alone and does not resolve links: "../b/x.jpg" given in /p/a
    // becomes /p/b/x.jpg.
    file = std::filesystem::absolute(file, error).lexically_normal().string();
  }
  // front() is valid because an empty list has already been refused. Without -t the template comes
  // from the first file, by then a full path.
  s.template_text = template_text ? *template_text : FirstTemplate(run.files.front());
  return std::nullopt;
}

// The table of the dry run; the failure that would stop the run goes to stderr, as the
// real run reports it.
int PrintTable(RenameList& list) {
  const std::vector<RenameStep> steps = PlanRenames(list);
  std::fputs(Tr("原文件名\t扩展名\tEXIF\t新文件名\n"), stdout);
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const RenameEntry& entry = list.entries()[i];
    std::printf("%s\t%s\t%s\t%s\n", entry.path.c_str(), entry.extension.c_str(),
                entry.has_exif ? Tr("有") : Tr("无"), PlannedName(entry, steps, i).c_str());
  }
  // Only the last step is looked at, which relies on PlanRenames ending the plan at a failure.
  if (steps.empty() || steps.back().action != RenameStep::Action::kFail) return 0;
  Warn(ReplaceAll(RenameFailureMessage(steps.back().from, steps.back().to), "\r\n", "\n"));
  return kExitFailed;
}

int Undo(const SettingsFolder& settings) {
  const UndoOutcome outcome = UndoRenames(RenameJournalFile(settings));
  for (const std::string& refusal : outcome.refusals)
    std::fprintf(stderr, "zelu-batch rename --undo: %s\n", refusal.c_str());
  if (!outcome.nothing_to_undo) std::printf(Tr("%d renamed back\n"), outcome.restored);
  // One refusal is enough for status 1, even when other files were renamed back.
  return outcome.refusals.empty() ? 0 : kExitFailed;
}

// Prints what the run did. Nothing is renamed when the journal cannot be written, unless
// the run goes without one.
int Rename(const SettingsFolder& settings, IniFile& ini, RenameList& list, bool with_journal) {
  const RenameRunOutcome outcome =
      RunRename(list, settings, ini, with_journal ? UndoJournal::kKeep : UndoJournal::kWithout);
  if (outcome.refused)
    return UsageError(Format(Tr("%s; nothing renamed (--no-journal renames without it)"),
                             outcome.journal_error.c_str()));
  // Printed before the failure is looked at, so the renames that did happen are listed even when
  // the run stopped early.
  for (const RenamedFile& file : outcome.renames.renamed)
    std::printf("%s -> %s\n", file.from.c_str(), file.to.c_str());
  if (outcome.renames.failed) Warn(ReplaceAll(outcome.renames.message, "\r\n", "\n"));
  // These are warnings only: the files are already renamed, so the exit status depends on the
  // renames alone.
  for (const std::string& error :
       {outcome.journal_error, outcome.history_error, outcome.settings_error})
    if (!error.empty()) Warn(error);
  return outcome.renames.failed ? kExitFailed : 0;
}

}  // namespace

int RenameCommand(const std::vector<std::string>& arguments) {
  std::string settings_option;
  // Looks ahead for the folder, since the settings must be read before Parse can run. The last
  // --settings wins, and one without a value is left for Parse to report. Adding to i rather than
  // subtracting from size() keeps an empty list from wrapping around.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "--settings") settings_option = arguments[i + 1];
  StartUpResult start = StartUp(SettingsSources::Environment(settings_option));
  if (!start.folder) return UsageError(Tr("no settings folder (HOME is not set)"));
  ReportDefaultSettings(start, "rename");
  RenameSettings rename_settings = RenameSettings::Read(start.settings);
  RenameArguments run;
  if (const std::optional<int> status = Parse(arguments, rename_settings, run)) return *status;
  if (run.undo) return Undo(*start.folder);
  // Made only after Parse, so the list is built from the final settings.
  RenameList list(rename_settings);
  list.Add(run.files);
  if (run.dry_run) return PrintTable(list);
  return Rename(*start.folder, start.settings, list, run.journal);
}

}  // namespace zelu::cli
