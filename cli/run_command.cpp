#include "run_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "batch/batch_info.h"
#include "batch/run_loop.h"
#include "core/command_text.h"
#include "core/ini_file.h"
#include "core/settings_folder.h"
#include "formats/file_types.h"
#include "operations/schemes/scheme_file.h"
#include "operations/schemes/scheme_folder.h"
#include "operations/standard_executors.h"
#include "settings_setup.h"
#include "terminal_host.h"

namespace zelu::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A -c text or a -s scheme, in the order given.
struct CommandSource {
  bool is_scheme = false;
  std::string text;
};

struct RunArguments {
  std::vector<std::string> paths;
  std::vector<CommandSource> command_sources;
  bool recursive = false;
  std::optional<std::string> destination;
  std::optional<std::string> overwrite;
  std::optional<int> quality;
  std::optional<bool> jpeg, exif, keep_time;
  std::optional<int> resize;
  bool exact = false;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string settings_folder;
  bool quiet = false;
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "zelu-batch run: %s\n", message.c_str());
  return kExitUsage;
}

std::optional<int> ParseNumber(const std::string& text, int low, int high) {
  const int value = ToIntOr(text, low - 1);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The pictures of a folder in name order; with recursive, those of its subfolders too.
void CollectFolder(const fs::path& folder, bool recursive, std::vector<std::string>& files) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    if (fs::is_directory(entry, error)) {
      if (recursive) CollectFolder(entry, recursive, files);
    } else if (IsPicture(entry.string())) {
      files.push_back(entry.string());
    }
  }
}

// Parses the arguments; an exit status when they are not usable.
std::optional<int> Parse(const std::vector<std::string>& arguments, RunArguments& run) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (arg == "-c" || arg == "--command") {
      if (!value(text)) return UsageError(arg + " needs a command text");
      run.command_sources.push_back({false, text});
    } else if (arg == "-s" || arg == "--scheme") {
      if (!value(text)) return UsageError(arg + " needs a scheme file or name");
      run.command_sources.push_back({true, text});
    } else if (arg == "-o" || arg == "--dest") {
      if (!value(text)) return UsageError(arg + " needs a folder");
      run.destination = text;
    } else if (arg == "--overwrite") {
      if (!value(text) ||
          (text != "ask" && text != "overwrite" && text != "skip" && text != "serial"))
        return UsageError("--overwrite takes ask, overwrite, skip or serial");
      run.overwrite = text;
    } else if (arg == "--quality") {
      if (!value(text) || !(run.quality = ParseNumber(text, 0, 4)))
        return UsageError("--quality takes a level from 0 to 4");
    } else if (arg == "--resize") {
      if (!value(text) || (text != "fast" && text != "quality"))
        return UsageError("--resize takes fast or quality");
      run.resize = text == "fast" ? 0 : 1;
    } else if (arg == "-j" || arg == "--jobs") {
      std::optional<int> jobs;
      if (!value(text) || !(jobs = ParseNumber(text, 1, 256)))
        return UsageError("--jobs takes a number from 1 to 256");
      run.jobs = *jobs;
    } else if (arg == "--settings") {
      if (!value(run.settings_folder)) return UsageError("--settings needs a folder");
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
      return UsageError("unknown option " + arg);
    } else {
      run.paths.push_back(arg);
    }
  }
  if (run.command_sources.empty()) return UsageError("give the commands with -c or -s");
  if (run.paths.empty()) return UsageError("give the pictures or folders to process");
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
      std::error_code error;
      std::optional<std::string> path;
      if (fs::is_regular_file(source.text, error))
        path = source.text;
      else if (settings)
        path = FindSchemeFile(settings->SchemeFolder(), source.text);
      std::string reason = "no such scheme file or menu entry";
      const std::optional<std::string> scheme =
          path ? ReadSchemeCommands(*path, &reason) : std::optional<std::string>();
      if (!scheme) {
        // A name not found in a folder that cannot be used says nothing of the scheme.
        if (const std::optional<std::string> problem =
                path || !settings ? std::nullopt : SettingsFolderProblem(*settings))
          return UsageError(*problem);
        return UsageError("cannot read the scheme " + (path ? *path : source.text) + ": " + reason);
      }
      scheme_text = *scheme;
    }
    const std::vector<std::string> lines = SplitSchemeText(scheme_text);
    if (lines.empty()) {
      return UsageError(source.is_scheme
                            ? "the scheme " + source.text + " has no ticked action"
                            : "the command text \"" + source.text + "\" holds no command");
    }
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  return std::nullopt;
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments) {
  RunArguments run;
  if (const std::optional<int> status = Parse(arguments, run)) return *status;
  const std::optional<SettingsFolder> settings = OpenSettingsFolder(run.settings_folder);
  std::vector<std::string> commands;
  if (const std::optional<int> status = CollectCommands(run.command_sources, settings, commands))
    return *status;

  std::vector<std::string> files;
  for (const std::string& path : run.paths) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (fs::is_directory(absolute, error)) {
      CollectFolder(absolute, run.recursive, files);
    } else if (fs::exists(absolute, error)) {
      files.push_back(absolute.lexically_normal().string());
    } else {
      return UsageError("no such file or folder: " + path);
    }
  }
  if (files.empty()) {
    std::fputs("zelu-batch run: no pictures found\n", stderr);
    return 0;
  }

  IniFile ini(settings ? settings->SettingsFile() : std::string());
  if (settings) LoadSettingsFile(*settings, ini, "run");
  BatchInfo info = BatchInfo::Read(ini);

  const bool interactive = ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO);
  TerminalHost host(!run.quiet && ::isatty(STDERR_FILENO), interactive);
  if (run.destination) {
    std::error_code error;
    fs::create_directories(*run.destination, error);
    if (!fs::is_directory(*run.destination, error))
      return UsageError("cannot create the folder " + *run.destination);
    info.save_to_type = 0;
    info.save_to = fs::absolute(*run.destination, error).string();
  }
  if (run.overwrite) {
    info.over_save_type = *run.overwrite == "serial" ? 0 : 1;
    if (*run.overwrite == "overwrite") host.set_remembered_answer(kOverwriteAll);
    if (*run.overwrite == "skip") host.set_remembered_answer(kSkipAll);
  }
  if (run.quality) info.save_quality = *run.quality;
  if (run.jpeg) info.save_to_jpeg = *run.jpeg;
  if (run.exif) info.save_exif = *run.exif;
  if (run.keep_time) info.keep_update_time = *run.keep_time;
  if (run.resize) info.compress_func = *run.resize;
  if (run.exact) info.shrink_on_load = false;

  ExecutorRegistry registry;
  RegisterStandardExecutors(registry);
  const RunSummary summary = RunBatch(files, commands, info, host, registry, RunOptions{run.jobs});

  for (const std::string& file : summary.failed_files)
    std::fprintf(stderr, "failed: %s\n", file.c_str());
  if (!summary.error.empty()) std::fprintf(stderr, "error: %s\n", summary.error.c_str());
  const int failed = summary.load_failed + summary.save_failed;
  std::fprintf(stderr, "pictures: %d, saved: %d, skipped: %d, failed: %d", summary.pictures,
               summary.saved, summary.skipped, failed);
  if (summary.not_reached > 0) std::fprintf(stderr, ", not reached: %d", summary.not_reached);
  std::fputc('\n', stderr);

  if (summary.malformed_command) return kExitUsage;
  if (failed > 0 || !summary.error.empty() || summary.not_reached > 0) return kExitFailed;
  return 0;
}

}  // namespace zelu::cli
