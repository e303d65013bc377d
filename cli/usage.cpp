/*
 * Holds the help texts of the command line and picks one by subcommand name. The texts are marked
 * with TrLater here and translated only when they are shown. The constants get external linkage
 * from the extern declarations in usage.h: without that include each would be private to this
 * source and other sources could not link to it. Nothing in the texts is computed, so a changed
 * option, range or default has to be changed here by hand too.
 */
#include "usage.h"

#include "engine/core/translate.h"

namespace zelu::cli {

// The adjacent literals join into one string, so TrLater gets the whole text at once and each line
// needs its own newline escape. The words after --overwrite stand for the four values of
// OverwritePolicy, and 0-4 is the range BatchInfo gives SaveQuality; keep them in step.
const char* const kRunUsage = TrLater(
    "  zelu-batch run [options] [--] PATH...   apply commands to pictures\n"
    "    PATH                   picture files, or folders (their pictures)\n"
    "    --files-from FILE      also the paths listed in FILE (- standard input), one a line,\n"
    "                           after those given; read like them\n"
    "    -0, --null             the --files-from paths end with NUL bytes, not newlines\n"
    "    -r, --recursive        with folders, the pictures of their subfolders too; with -o\n"
    "                           the outputs keep the subfolders below DIR, so equal names\n"
    "                           in different subfolders do not meet\n"
    "    -c, --command TEXT     a scheme text: optional display part and \"$#,\", one or more\n"
    "                           command lines; repeatable, lines kept in order\n"
    "    -s, --scheme SCHEME    the ticked actions of a scheme: a file, or a name or entry\n"
    "                           of the scheme menu (as zelu-batch schemes lists them);\n"
    "                           repeatable\n"
    "    -o, --dest DIR         save into DIR (created when missing); default: beside the source\n"
    "    --overwrite ask|overwrite|skip|serial   conflicts; default from the settings\n"
    "                           (ask without a terminal skips them and says so)\n"
    "    --quality 0-4  --jpeg  --[no-]exif  --[no-]keep-time  --resize fast|quality\n"
    "    --exact                read JPEGs at full size even when the first command shrinks\n"
    "                           them (no shrink-on-load)\n"
    "    -j, --jobs N           pictures in parallel (default: number of cores)\n"
    "    --max-memory MB        memory the reading of pictures may take, shared by the jobs;\n"
    "                           a picture that needs more fails (default: MaxMemoryMB of\n"
    "                           the settings, else a quarter of the physical memory)\n"
    "    --settings DIR         settings folder\n"
    "    --json                 the report on standard output as JSON lines: an object per\n"
    "                           picture (source, output, outcome, reason, note,\n"
    "                           milliseconds), then the summary\n"
    "    -q, --quiet            no progress display\n"
    "    --                     the arguments after it are paths\n");

const char* const kRenameUsage = TrLater(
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
    "    --settings DIR         settings folder (options not given come from it)\n");

// The summary starts after 42 characters, as in the first lines of the run, rename and schemes
// texts, so the four line up when printed one below the other.
const char* const kTokensUsage =
    TrLater("  zelu-batch tokens TEMPLATE FILE...      print a template expanded for each file\n");

const char* const kSchemesUsage =
    TrLater("  zelu-batch schemes [--settings DIR]     list the scheme menu\n");

// The signal statuses are 128 plus the signal's number: SIGINT is 2 and gives 130, SIGTERM is 15
// and gives 143. SubcommandUsage does not return this text, so a caller that wants it prints it
// separately.
const char* const kExitStatusUsage = TrLater(
    "exit status: 0 every picture done (saved, or skipped by an answer); 1 some picture\n"
    "failed or was not saved; 2 bad usage or command; 128 + the signal when interrupted\n"
    "(130 Ctrl-C, 143 SIGTERM)\n");

const char* SubcommandUsage(std::string_view name) {
  // string_view compares the characters, whole and with case: "run" matches, "Run" and "runs" do
  // not.
  if (name == "run") return kRunUsage;
  if (name == "rename") return kRenameUsage;
  if (name == "tokens") return kTokensUsage;
  if (name == "schemes") return kSchemesUsage;
  // Callers have to test for null before printing or translating the result.
  return nullptr;
}

}  // namespace zelu::cli
