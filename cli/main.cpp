// zelu-batch: the command-line runner of the batch engine.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "rename_command.h"
#include "run_command.h"
#include "schemes_command.h"
#include "tokens_command.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zelu-batch run [options] PATH...        apply commands to pictures\n"
    "    PATH                   picture files, or folders (their pictures; -r descends)\n"
    "    -c, --command TEXT     a scheme text: optional display part and \"$#,\", one or more\n"
    "                           command lines; repeatable, lines kept in order\n"
    "    -s, --scheme SCHEME    the ticked actions of a scheme: a file, or a name or entry\n"
    "                           of the scheme menu (\"缺省方案\", \"缺省方案/系统\"); repeatable\n"
    "    -o, --dest DIR         save into DIR (created when missing); default: beside the source\n"
    "    --overwrite ask|overwrite|skip|serial   conflicts; default from the settings\n"
    "    --quality 0-4  --jpeg  --[no-]exif  --[no-]keep-time  --resize fast|quality\n"
    "    --exact                read JPEGs at full size even when the first command shrinks\n"
    "                           them (no shrink-on-load)\n"
    "    -j, --jobs N           pictures in parallel (default: number of cores)\n"
    "    --settings DIR         settings folder\n"
    "    -q, --quiet            no progress display\n"
    "  zelu-batch rename [options] FILE...     rename files in their folders\n"
    "    --mode original|date|number|replace    simple scheme (the default scheme)\n"
    "    --before TEXT  --after TEXT            text before and after the name\n"
    "    --date-format yyyy-mm-dd-hhnnss|yyyy-mm-dd  --date-source exif|file|system\n"
    "    --find TEXT  --replace TEXT            replace mode: text to find and its replacement\n"
    "    -t, --template TEXT    custom scheme: \"#\" the number, \"*\" the old name, tokens\n"
    "    --scheme simple|custom --start 0-999  --digits 1-10   scheme and running number\n"
    "    --separator TEXT  --width 1-10         marks for equal names (\"_\", 4)\n"
    "    --dry-run              print the names the run would give, rename nothing\n"
    "    --undo                 rename the files of the last run back\n"
    "    --no-journal           rename even when no undo journal can be written\n"
    "    --settings DIR         settings folder (options not given come from it)\n"
    "  zelu-batch tokens TEMPLATE FILE...      print a template expanded for each file\n"
    "  zelu-batch schemes [--settings DIR]     list the scheme menu\n"
    "  zelu-batch --help | --version\n"
    "exit status: 0 every picture done, 1 some picture failed, 2 bad usage or command\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("zelu-batch %s\n", ZELU_VERSION);
    return 0;
  }
  const std::vector<std::string> rest(argv + 2, argv + argc);
  if (first == "run") return zelu::cli::RunCommand(rest);
  if (first == "schemes") return zelu::cli::SchemesCommand(rest);
  if (first == "rename") return zelu::cli::RenameCommand(rest);
  if (first == "tokens") return zelu::cli::TokensCommand(rest);
  std::fprintf(stderr, "zelu-batch: unknown command \"%s\"\n", argv[1]);
  std::fputs(kUsage, stderr);
  return 2;
}
