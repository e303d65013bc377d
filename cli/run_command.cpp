/*
 * Carries a batch run from its argument words to its exit status. Parse fills a RunArguments,
 * CollectCommands turns the -c and -s sources into one list of command lines, and RunCommand
 * checks these, gathers the pictures and lays the given options over the values read from the
 * settings. A mistake found on that way is told through UsageError before the run begins. The run
 * then reports to two objects: TerminalHost for progress and questions, ReportStream for results,
 * which the signal callback can also finish. ExitStatus weighs the outcome at the end.
 */
#include "run_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/batch/batch_info.h"
#include "engine/batch/picture_collection.h"
#include "engine/batch/run_checks.h"
#include "engine/batch/run_loop.h"
#include "engine/batch/run_report.h"
#include "engine/core/command_text.h"
#include "engine/core/ini_file.h"
#include "engine/core/memory_budget.h"
#include "engine/core/settings_folder.h"
#include "engine/core/translate.h"
#include "engine/operations/argument_check.h"
#include "engine/operations/standard_operations.h"
#include "engine/schemes/scheme_file.h"
#include "engine/schemes/scheme_folder.h"
#include "interrupt.h"
#include "path_list.h"
#include "report_stream.h"
#include "settings_setup.h"
#include "terminal_host.h"

namespace zelu::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A -c text or a -s scheme, in the order given.
struct CommandSource {
  // Tells how text is read: true for a scheme's path or name, false for the commands themselves.
  bool is_scheme = false;
  std::string text;
};

// What the command line said, kept apart from the settings until these are read. An empty optional
// means the option was not given, so RunCommand leaves the matching setting alone. A repeated
// option replaces its earlier value, while paths and command sources add up.
struct RunArguments {
  std::vector<std::string> paths;
  std::optional<std::string> files_from;  // a list of further paths; "-" standard input
  bool null_separated = false;
  bool json = false;
  std::vector<CommandSource> command_sources;
  bool recursive = false;
  std::optional<std::string> destination;
  std::optional<std::string> overwrite;
  std::optional<int> quality;
  // There is no option against --jpeg, so jpeg is either unset or true; the other two can be
  // switched both ways.
  std::optional<bool> jpeg, exif, keep_time;
  std::optional<ResizeMethod> resize;
  bool exact = false;
  int jobs = DefaultJobs();
  std::optional<int> max_memory_mb;
  std::string settings_folder;
  bool quiet = false;
};

// Returns the status so that a caller can print and leave in one statement. In Parse and
// CollectCommands the int becomes a filled optional, which RunCommand takes as the order to stop.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "zelu-batch run: %s\n", message.c_str());
  return kExitUsage;
}

// The fallback is one below the range, so a text that yields it fails the same test as a number
// out of range: for 0 to 4 it is -1. low must therefore be above the smallest int.
std::optional<int> ParseNumber(const std::string& text, int low, int high) {
  const int value = ToIntOr(text, low - 1);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Parses the arguments; an exit status when they are not usable.
std::optional<int> Parse(const std::vector<std::string>& arguments, RunArguments& run) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. The word is taken whatever it looks like: "-c -r" makes "-r" the command
    // text. At the end of the arguments it returns false and leaves out as it was.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    // The words after "--" are all paths, which lets a name that starts with a dash through.
    if (arg == "--") {
      run.paths.insert(run.paths.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       arguments.end());
      break;
    }
    if (arg == "-c" || arg == "--command") {
      if (!value(text)) return UsageError(Format(Tr("%s needs a command text"), arg.c_str()));
      run.command_sources.push_back({false, text});
    } else if (arg == "-s" || arg == "--scheme") {
      if (!value(text))
        return UsageError(Format(Tr("%s needs a scheme file or name"), arg.c_str()));
      run.command_sources.push_back({true, text});
    } else if (arg == "-o" || arg == "--dest") {
      if (!value(text)) return UsageError(Format(Tr("%s needs a folder"), arg.c_str()));
      run.destination = text;
    } else if (arg == "--overwrite") {
      if (!value(text) ||
          (text != "ask" && text != "overwrite" && text != "skip" && text != "serial"))
        return UsageError(Tr("--overwrite takes ask, overwrite, skip or serial"));
      run.overwrite = text;
    } else if (arg == "--quality") {
      // The assignment is tested for holding a number, not for the number itself, so level 0 is
      // accepted.
      if (!value(text) || !(run.quality = ParseNumber(text, 0, 4)))
        return UsageError(Tr("--quality takes a level from 0 to 4"));
    } else if (arg == "--resize") {
      if (!value(text) || (text != "fast" && text != "quality"))
        return UsageError(Tr("--resize takes fast or quality"));
      run.resize = text == "fast" ? ResizeMethod::kFast : ResizeMethod::kHighQuality;
    } else if (arg == "-j" || arg == "--jobs") {
      // Parsed into a local optional because run.jobs is a plain int that already holds the
      // default.
      std::optional<int> jobs;
      if (!value(text) || !(jobs = ParseNumber(text, 1, 256)))
        return UsageError(Tr("--jobs takes a number from 1 to 256"));
      run.jobs = *jobs;
    } else if (arg == "--max-memory") {
      // The message spells the upper limit out, so it has to be kept in step with
      // kMaxMemoryBudgetMB.
      if (!value(text) ||
          !(run.max_memory_mb = ParseNumber(text, 1, static_cast<int>(kMaxMemoryBudgetMB))))
        return UsageError(Tr("--max-memory takes a number of MB from 1 to 4194304"));
    } else if (arg == "--files-from") {
      if (!value(text)) return UsageError(Tr("--files-from needs a file (- for standard input)"));
      run.files_from = text;
    } else if (arg == "-0" || arg == "--null") {
      run.null_separated = true;
    } else if (arg == "--json") {
      run.json = true;
    } else if (arg == "--settings") {
      if (!value(run.settings_folder)) return UsageError(Tr("--settings needs a folder"));
    } else if (arg == "--jpeg") {
      run.jpeg = true;
    } else if (arg == "--exif" || arg == "--no-exif") {
      run.exif = arg == "--exif";
    } else if (arg == "--keep-time" || arg == "--no-keep-time") {
      run.keep_time = arg == "--keep-time";
    } else if (arg == "--exact") {
      run.exact = true;
    } else if (arg == "-r" || arg == "--recursive") {
      run.recursive = true;
    } else if (arg == "-q" || arg == "--quiet") {
      run.quiet = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and becomes a path.
      return UsageError(Format(Tr("unknown option %s"), arg.c_str()));
    } else {
      run.paths.push_back(arg);
    }
  }
  // Checked after the loop because options and paths may come in any order.
  if (run.command_sources.empty()) return UsageError(Tr("give the commands with -c or -s"));
  if (run.paths.empty() && !run.files_from)
    return UsageError(Tr("give the pictures or folders to process"));
  // An empty result is the good case here: a value would be an exit status.
  return std::nullopt;
}

// The command lines of every -c and -s in order; an exit status when one gives none. A
// scheme is a file path, or a menu entry or name of the settings folder's schemes.
std::optional<int> CollectCommands(const std::vector<CommandSource>& sources,
                                   const std::optional<SettingsFolder>& settings,
                                   std::vector<std::string>& commands) {
  for (const CommandSource& source : sources) {
    std::string scheme_text = source.text;
    if (source.is_scheme) {
      // With an error code a path that cannot be looked up counts as no file instead of throwing.
      // A file found this way wins over a menu entry of the same name.
      std::error_code error;
      std::optional<std::string> path;
      if (fs::is_regular_file(source.text, error))
        path = source.text;
      else if (settings)
        path = FindSchemeFile(settings->SchemeFolder(), source.text);
      // Stands as the reason when no path was found; otherwise ReadSchemeCommands is handed it
      // along with the path.
      std::string reason = Tr("no such scheme file or menu entry");
      const std::optional<std::string> scheme =
          path ? ReadSchemeCommands(*path, &reason) : std::optional<std::string>();
      if (!scheme) {
        // A name not found in a folder that cannot be used says nothing of the scheme.
        if (const std::optional<std::string> problem =
                path || !settings ? std::nullopt : SettingsFolderProblem(*settings))
          return UsageError(*problem);
        return UsageError(Format(Tr("cannot read the scheme %s: %s"),
                                 (path ? *path : source.text).c_str(), reason.c_str()));
      }
      scheme_text = *scheme;
    }
    const std::vector<std::string> lines = SplitSchemeText(scheme_text);
    if (lines.empty()) {
      return UsageError(Format(source.is_scheme ? Tr("the scheme %s has no ticked action")
                                                : Tr("the command text \"%s\" holds no command"),
                               source.text.c_str()));
    }
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  return std::nullopt;
}

// Every picture was skipped because no terminal could be asked: the run did not do what
// was meant.
bool AllSkippedUnasked(const RunSummary& summary, int skipped_unasked) {
  // Without the first test a run of 0 pictures with 0 skips would count as all skipped. With 3
  // pictures, 3 unasked skips give true and 2 give false.
  return summary.pictures > 0 && skipped_unasked == summary.pictures;
}

// The exit status: 128 + the signal that stopped the run, 1 when a picture was not done or
// all were skipped unasked.
int ExitStatus(const RunSummary& summary, int skipped_unasked) {
  // The signal comes first, as it also leaves pictures undone that would otherwise turn the status
  // into 1. SIGINT, number 2, gives 130.
  if (StopSignal() != 0) return 128 + StopSignal();
  if (summary.malformed_command) return kExitUsage;
  if (AllSkippedUnasked(summary, skipped_unasked)) return kExitFailed;
  // Skips are not in this list: 4 pictures saved and 1 skipped give 0.
  if (summary.FailedTotal() > 0 || summary.not_saved > 0 || !summary.error.empty() ||
      summary.not_reached > 0 || summary.interrupted > 0)
    return kExitFailed;
  return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments) {
  RunArguments run;
  if (const std::optional<int> status = Parse(arguments, run)) return *status;
  // The bar is drawn on stderr, so a redirected stderr gets none.
  const bool show_progress = !run.quiet && ::isatty(STDERR_FILENO);
  InstallInterruptHandlers(show_progress);
  // Has to come before CollectCommands, which looks scheme names up in the folder found here.
  const StartUpResult start = StartUp(SettingsSources::Environment(run.settings_folder));
  if (run.max_memory_mb) SetMemoryBudgetMB(*run.max_memory_mb);
  const std::optional<SettingsFolder>& settings = start.folder;
  std::vector<std::string> commands;
  if (const std::optional<int> status = CollectCommands(run.command_sources, settings, commands))
    return *status;
  OperationRegistry registry;
  AddStandardOperations(registry);
  // Commands from all sources are parsed together, and both checks below see the texts beside the
  // parsed form. The registry must be filled by then, since the check for unknown codes looks at
  // it.
  const std::vector<OperationCommand> parsed = ParseCommands(commands);
  if (const std::optional<std::string> problem = UnknownCodeProblem(commands, parsed, registry))
    return UsageError(*problem);
  if (const std::optional<std::string> problem = ArgumentProblem(commands, parsed))
    return UsageError(*problem);

  // A path missing from a list is that picture's failure; one missing from the command
  // line is a mistake in the command.
  const std::size_t given_paths = run.paths.size();
  // given_paths was counted before the list is appended, so the index tells where a path came
  // from. With 2 paths on the command line and 3 listed, 0 and 1 must exist while 2 to 4 may be
  // missing.
  if (run.files_from) {
    std::string reason;
    const std::optional<std::vector<std::string>> listed =
        ReadPathList(*run.files_from, run.null_separated ? '\0' : '\n', reason);
    if (!listed)
      return UsageError(
          *run.files_from == "-"
              ? Format(Tr("cannot read the list of paths on standard input: %s"), reason.c_str())
              : Format(Tr("cannot read the list of paths %s: %s"), run.files_from->c_str(),
                       reason.c_str()));
    run.paths.insert(run.paths.end(), listed->begin(), listed->end());
  }

  PictureCollection pictures({.recursive = run.recursive});
  for (std::size_t i = 0; i < run.paths.size(); ++i) {
    const std::string& path = run.paths[i];
    std::error_code error;
    // Works on the text alone: "a/../b.jpg" loses its first two parts without a look at whether a
    // is a link.
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (fs::is_directory(absolute, error)) {
      pictures.AddFolder(absolute);
    } else if (i >= given_paths || fs::exists(fs::symlink_status(absolute, error))) {
      // symlink_status looks at the link itself, so a link whose target is gone is still added and
      // left to the run.
      pictures.AddFile(absolute);
    } else {
      return UsageError(Format(Tr("no such file or folder: %s"), path.c_str()));
    }
  }
  // ReportStream keeps a reference to this list and finds names in it by result index, so it must
  // stay unchanged and outlive the report.
  const std::vector<std::string>& files = pictures.files();
  if (files.empty()) {
    std::fprintf(stderr, "zelu-batch run: %s\n", Tr("no pictures found"));
    return 0;
  }

  const IniFile& ini = start.settings;
  // Said only now, so a command line refused above gives just its own message.
  ReportDefaultSettings(start, "run");
  BatchInfo info = BatchInfo::Read(ini);

  // A list read from standard input leaves nothing there to answer with.
  const bool interactive =
      run.files_from != "-" && ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO);
  // The question goes to stderr and the answer comes from standard input, so asking needs both to
  // be terminals; the bar needs only stderr.
  TerminalHost host(show_progress, interactive);
  ReportStream report(files, run.json);
  RunOptions options;
  options.jobs = run.jobs;
  options.on_result = [&report](std::size_t index, const PictureResult& result) {
    report.Add(index, result);
  };
  // Sharing the report's own gate is what lets FinishBySignal wait, for 3 seconds at most, for the
  // turn under way.
  options.turn_gate = &report.turn_gate();
  if (run.destination) {
    if (const std::optional<std::string> problem = DestinationProblem(*run.destination))
      return UsageError(*problem);
    std::error_code error;
    info.save_to_type = SaveTo::kDestinationFolder;
    info.save_to = fs::absolute(*run.destination, error).lexically_normal().string();
    // Handed over only when -o and -r are given together; otherwise the option keeps its default.
    if (run.recursive) options.output_subfolders = pictures.subfolders();
  }
  if (run.overwrite) {
    // Parse lets only four words through, so the last branch can only mean ask.
    options.overwrite.policy = *run.overwrite == "overwrite" ? OverwritePolicy::kOverwrite
                               : *run.overwrite == "skip"    ? OverwritePolicy::kSkip
                               : *run.overwrite == "serial"  ? OverwritePolicy::kSerial
                                                             : OverwritePolicy::kAsk;
    // Ask alone also replaces the clash rule read from the settings; the other three leave
    // over_save_type as it was.
    if (options.overwrite.policy == OverwritePolicy::kAsk) info.over_save_type = NameClash::kAsk;
  }
  // From here on an option that was given wins over the settings. The optional is tested, not its
  // value, so quality 0 and --no-exif take effect too.
  if (run.quality) info.save_quality = *run.quality;
  if (run.jpeg) info.save_to_jpeg = *run.jpeg;
  if (run.exif) info.save_exif = *run.exif;
  if (run.keep_time) info.keep_update_time = *run.keep_time;
  if (run.resize) info.compress_func = *run.resize;
  if (run.exact) info.shrink_on_load = false;

  // Set once the report knows its files, right before the run, so a signal can name the pictures
  // still without a result.
  OnEndingSignal([&report](int signal_number) { report.FinishBySignal(signal_number); });
  const RunSummary summary = RunParsedBatch(files, parsed, info, host, registry, options);

  if (!summary.error.empty())
    std::fprintf(stderr, "%s\n", Format(Tr("error: %s"), summary.error.c_str()).c_str());
  // Worked out once, so the "exit" in the JSON summary and the returned status agree even if a
  // signal arrives in between.
  const int status = ExitStatus(summary, host.skipped_unasked());
  report.Finish(summary, status);
  // The callback refers to report, a local, so it is taken back before the function returns. A
  // signal between Finish and this line finds the report finished and adds nothing.
  OnEndingSignal(nullptr);
  if (StopSignal() != 0) {
    SayInterrupted(StopSignal());
  } else if (AllSkippedUnasked(summary, host.skipped_unasked())) {
    std::fprintf(stderr, "zelu-batch run: %s\n",
                 Tr("every picture was skipped because there was no terminal to ask whether "
                    "to replace the files that exist: pass --overwrite overwrite, serial or "
                    "skip"));
  }
  return status;
}

}  // namespace zelu::cli
