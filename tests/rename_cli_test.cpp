/*
 * Runs the command-line program through the shell and checks its exit status, its two output
 * streams and the files it leaves. Scratch folders hold the pictures and the settings; passing the
 * same settings folder to several calls carries stored options, template history and the undo
 * journal from one call to the next. Status 0 is success, 1 a run that failed or had nothing to
 * undo, and 2 a call refused before any file is renamed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/ini_file.h"
#include "test_support.h"
#include "unprivileged.h"

namespace {

using zelu::test::ReadBytes;
using zelu::test::ScratchFolder;
using zelu::test::WriteBytes;
namespace fs = std::filesystem;

struct Result {
  int status;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs the program in working_folder when one is given, after the variable assignments of
// environment ("LANG=…") when some are given.
Result Cli(const std::string& arguments, const std::string& working_folder = {},
           const std::string& environment = {}) {
  // mkstemp writes the chosen name over the X's, so this has to be a writable array. Only the name
  // is needed, for the shell to redirect into, and the descriptor is closed at once.
  char errors_file[] = "/tmp/zelu-cli-errors-XXXXXX";
  ::close(::mkstemp(errors_file));
  // The assignments stand right before the program, so the shell sets them for that one command.
  // The arguments are passed on unquoted: a caller has to quote what the shell would expand or
  // split, such as '*_#'.
  const std::string command = (working_folder.empty() ? "" : "cd '" + working_folder + "' && ") +
                              environment + " " + ZELU_CLI_PATH + " " + arguments + " 2>" +
                              errors_file;
  const zelu::test::ShellResult result = zelu::test::RunShell(command);
  // Has to come before the file is removed; errors are kept apart from the standard output that
  // RunShell returns.
  const std::string errors = ReadBytes(errors_file);
  ::unlink(errors_file);
  return {result.status, result.output, errors};
}

// A set, because the directory is listed in no particular order. Only names are compared, not
// contents.
std::set<std::string> NamesIn(const ScratchFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  return names;
}

// The table's Chinese headings and marks are checked as they stand, under a Chinese locale.
constexpr char kChinese[] = "LANG=zh_CN.UTF-8";

TEST(CliRename, DryRunPrintsTheTableAndChangesNothing) {
  ScratchFolder pictures;
  ScratchFolder settings;
  WriteBytes(pictures.File("a.JPG"), "a");
  WriteBytes(pictures.File("b.JPG"), "b");
  const Result result =
      Cli("rename --dry-run --mode number --before trip_ --settings " + settings.path().string() +
              " " + pictures.File("a.JPG") + " " + pictures.File("b.JPG"),
          {}, kChinese);
  EXPECT_EQ(result.status, 0);
  // Without a digits option and with a fresh settings folder the numbers have four digits. In this
  // mode the extension comes out in lower case, while the template in the next test keeps .JPG.
  EXPECT_EQ(result.output, "原文件名\t扩展名\tEXIF\t新文件名\n" + pictures.File("a.JPG") +
                               "\tjpg\t无\ttrip_0001.jpg\n" + pictures.File("b.JPG") +
                               "\tjpg\t无\ttrip_0002.jpg\n");
  EXPECT_TRUE(fs::exists(pictures.File("a.JPG")));
  EXPECT_FALSE(fs::exists(pictures.File("trip_0001.jpg")));
  EXPECT_FALSE(zelu::IniFile(settings.File("Zelu2.ini")).HasSection("BatRename"));
}

TEST(CliRename, RenameRemembersSettingsAndHistoryAndUndoes) {
  ScratchFolder pictures;
  ScratchFolder settings;
  const std::string option = " --settings " + settings.path().string() + " ";
  WriteBytes(pictures.File("IMG_5.JPG"), "picture");
  // A name relative to the working folder; the journal keeps the full path.
  Result result =
      Cli("rename -t '*_#' --start 1 --digits 3" + option + "IMG_5.JPG", pictures.path().string());
  EXPECT_EQ(result.status, 0);
  // The star stands for the old name and # for the number: IMG_5 with number 1 in three digits
  // gives IMG_5_001. The output shows full paths although the argument was relative.
  EXPECT_EQ(result.output,
            pictures.File("IMG_5.JPG") + " -> " + pictures.File("IMG_5_001.JPG") + "\n");
  EXPECT_EQ(ReadBytes(pictures.File("IMG_5_001.JPG")), "picture");
  EXPECT_EQ(ReadBytes(settings.File("brTemplate.qpt")), "*_#\n");
  zelu::IniFile ini(settings.File("Zelu2.ini"));
  ASSERT_TRUE(ini.Load());
  // The fallback of -1 differs from the expected values, so a key that was never stored fails the
  // check.
  EXPECT_EQ(ini.ReadInteger("BatRename", "ProjMode", -1), 1);
  EXPECT_EQ(ini.ReadInteger("BatRename", "NumLength", -1), 3);

  result = Cli("rename --undo" + option);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadBytes(pictures.File("IMG_5.JPG")), "picture");
  EXPECT_FALSE(fs::exists(pictures.File("IMG_5_001.JPG")));
  // The first undo has used up the journal, so a second one finds nothing and says so on standard
  // error only.
  result = Cli("rename --undo" + option);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "zelu-batch rename --undo: no rename to undo\n");

  // Stored settings are the defaults now: the custom scheme with three digits and the
  // first file's name without its digits followed by "<序号>".
  result = Cli("rename" + option + pictures.File("IMG_5.JPG"));
  EXPECT_EQ(result.status, 0);
  // IMG_5 without its digit leaves IMG_, and the stored three digits make the number 001.
  EXPECT_EQ(ReadBytes(pictures.File("IMG_001.JPG")), "picture");
  // The history holds one template per line with the newest first.
  EXPECT_EQ(ReadBytes(settings.File("brTemplate.qpt")), "IMG_<序号>\n*_#\n");
}

TEST(CliRename, PartialUndoCanBeFinishedOnceTheWayIsClear) {
  ScratchFolder pictures;
  ScratchFolder settings;
  const std::string option = " --settings " + settings.path().string() + " ";
  WriteBytes(pictures.File("a.jpg"), "a");
  WriteBytes(pictures.File("b.jpg"), "b");
  ASSERT_EQ(
      Cli("rename --mode number" + option + pictures.File("a.jpg") + " " + pictures.File("b.jpg"))
          .status,
      0);
  // A new file now holds the old name of 0001.jpg, so that one cannot go back, while 0002.jpg can.
  WriteBytes(pictures.File("a.jpg"), "taken");
  Result result = Cli("rename --undo" + option);
  // One file left behind is enough for status 1, even though the other was renamed back.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "1 renamed back\n");
  EXPECT_EQ(result.errors, "zelu-batch rename --undo: " + pictures.File("0001.jpg") +
                               ": cannot be renamed back to " + pictures.File("a.jpg") + "\n");

  fs::remove(pictures.File("a.jpg"));
  result = Cli("rename --undo" + option);
  EXPECT_EQ(result.status, 0);
  // The count is 1 and not 2: the journal has kept the entry that failed and dropped the one
  // already undone.
  EXPECT_EQ(result.output, "1 renamed back\n");
  EXPECT_EQ(NamesIn(pictures), (std::set<std::string>{"a.jpg", "b.jpg"}));
  // The content tells the original from the file that stood in its way, which held "taken".
  EXPECT_EQ(ReadBytes(pictures.File("a.jpg")), "a");
}

TEST(CliRename, EmptyJournalIsNothingToUndo) {
  ScratchFolder settings;
  const std::string journal = settings.File("brRename.journal");
  // A journal that exists without entries has the same status as no rename to undo, but a message
  // of its own that names the file.
  WriteBytes(journal, "");
  const Result result = Cli("rename --undo --settings " + settings.path().string());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "zelu-batch rename --undo: the undo journal " + journal +
                               " is empty: no rename to undo\n");
}

TEST(CliRename, FailureExitsWithOne) {
  ScratchFolder pictures;
  ScratchFolder settings;
  // These bytes are no picture, so there is no shooting time to fill in and the new name would be
  // just ".png", which must not be created.
  WriteBytes(pictures.File("a.png"), "not read");
  const Result result = Cli("rename -t '<EXIF:拍摄时间>' --settings " + settings.path().string() +
                            " " + pictures.File("a.png"));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(fs::exists(pictures.File("a.png")));
  EXPECT_FALSE(fs::exists(pictures.File(".png")));
}

TEST(CliRename, UsageErrorsExitWithTwo) {
  ScratchFolder pictures;
  ScratchFolder settings;
  WriteBytes(pictures.File("a.jpg"), "a");
  // Valid by itself, with a settings folder and an existing file, so that a refusal comes from the
  // option put before it.
  const std::string tail = " --settings " + settings.path().string() + " " + pictures.File("a.jpg");
  // The undo is refused here because the tail adds a file name; without one it is accepted, as in
  // the tests above.
  const char* cases[] = {
      "rename --mode sideways", "rename --before a/b",    "rename --start 1000",
      "rename --digits 0",      "rename --separator ___", "rename --width 11",
      "rename --frobnicate 1",  "rename --undo",          "rename --date-source camera",
  };
  for (const char* arguments : cases) EXPECT_EQ(Cli(arguments + tail).status, 2) << arguments;
  // No file at all is a usage error, and so is a file that does not exist.
  EXPECT_EQ(Cli("rename --settings " + settings.path().string()).status, 2);
  EXPECT_EQ(
      Cli("rename --settings " + settings.path().string() + " " + pictures.File("no.jpg")).status,
      2);
}

TEST(CliRename, DryRunShowsWhatTheRealRunThenDoes) {
  ScratchFolder pictures;
  ScratchFolder settings;
  // Not listed: they take names the listed files would get.
  WriteBytes(pictures.File("a.jpg"), "a.jpg");
  WriteBytes(pictures.File("a_0002.jpg"), "a_0002.jpg");
  // Dropping every "x": xa and xxa both want a.jpg, x leaves the unusable ".jpg" where the
  // run stops, so xb is never reached.
  struct Row {
    const char* file;
    // The new name, or the text shown in its place when the file is not renamed. xa.jpg finds
    // a.jpg taken and gets a_0001; for xxa.jpg that name is then gone too and a_0002 is on the
    // disk, so it gets a_0003. The dry run has to count the names it has only promised.
    const char* shown;
    bool renamed;
  } const rows[] = {
      {"xa.jpg", "a_0001.jpg", true},
      {"xxa.jpg", "a_0003.jpg", true},
      {"x.jpg", "出现错误：.jpg", false},
      {"xb.jpg", "（未处理）", false},
  };
  std::string files, table = "原文件名\t扩展名\tEXIF\t新文件名\n", renames;
  std::set<std::string> names_after = {"a.jpg", "a_0002.jpg"};
  for (const Row& row : rows) {
    // Each file holds its own old name, so the contents show at the end which file went where.
    WriteBytes(pictures.File(row.file), row.file);
    files += " " + pictures.File(row.file);
    table += pictures.File(row.file) + "\tjpg\t无\t" + row.shown + "\n";
    // The real run prints a line only for files it has renamed, whereas the table of the dry run
    // has a row for every listed file.
    if (row.renamed) renames += pictures.File(row.file) + " -> " + pictures.File(row.shown) + "\n";
    names_after.insert(row.renamed ? row.shown : row.file);
  }
  const std::string arguments =
      "--mode replace --find x --replace '' --settings " + settings.path().string() + files;

  const Result dry = Cli("rename --dry-run " + arguments, {}, kChinese);
  EXPECT_EQ(dry.output, table);
  // The dry run already reports the failure the real run will meet, although it renames nothing.
  EXPECT_EQ(dry.status, 1);
  EXPECT_EQ(NamesIn(pictures),
            (std::set<std::string>{"a.jpg", "a_0002.jpg", "xa.jpg", "xxa.jpg", "x.jpg", "xb.jpg"}));

  const Result real = Cli("rename " + arguments);
  EXPECT_EQ(real.status, dry.status);
  // The two renames made before the run stopped stand; they are not taken back.
  EXPECT_EQ(real.output, renames);
  EXPECT_EQ(NamesIn(pictures), names_after);
  for (const Row& row : rows)
    EXPECT_EQ(ReadBytes(pictures.File(row.renamed ? row.shown : row.file)), row.file);
}

TEST(CliRename, NothingIsRenamedWhenTheJournalCannotBeWritten) {
  struct Case {
    const char* what;
    const char* settings;  // inside the scratch folder
    // Made beforehand inside the scratch folder: a trailing slash asks for a folder, otherwise it
    // becomes a file.
    const char* in_the_way;
    bool no_journal;
    int status;
    const char* name_after;
  } const cases[] = {
      {"settings folder is a file", "settings", "settings", false, 2, "a.jpg"},
      {"journal name is a folder", "settings", "settings/brRename.journal/", false, 2, "a.jpg"},
      {"settings folder is a file, --no-journal", "settings", "settings", true, 0, "0001.jpg"},
  };
  for (const Case& c : cases) {
    // New folders for each case, as a rename or an obstacle from one would change the next.
    ScratchFolder pictures;
    ScratchFolder scratch;
    const std::string in_the_way = scratch.File(c.in_the_way);
    // Relies on File keeping the trailing slash. For the journal case the settings folder is
    // created along with the folder inside it.
    if (in_the_way.back() == '/')
      fs::create_directories(in_the_way);
    else
      WriteBytes(in_the_way, "in the way");
    WriteBytes(pictures.File("a.jpg"), "a");
    const Result result =
        Cli(std::string("rename --mode number ") + (c.no_journal ? "--no-journal " : "") +
            "--settings " + scratch.File(c.settings) + " " + pictures.File("a.jpg"));
    // Without a place for the journal the program refuses with 2 and leaves a.jpg alone, so no
    // rename is made that could not be undone. With --no-journal it goes ahead, and a settings
    // folder that is a file does not make it fail.
    EXPECT_EQ(result.status, c.status) << c.what << ": " << result.errors;
    EXPECT_EQ(NamesIn(pictures), std::set<std::string>{c.name_after}) << c.what;
  }
}

TEST(CliRename, UnreadableSettingsAreReportedAndLeftAsTheyAre) {
  ScratchFolder pictures;
  ScratchFolder settings;
  const std::string ini = settings.File("Zelu2.ini");
  const std::string bytes = "[Batch]\nSaveTo=/out\n[BatRename]\nMode=1\n";
  WriteBytes(ini, bytes);
  // Write-only, so that also an owner who is not root cannot read it.
  fs::permissions(ini, fs::perms::owner_write);
  WriteBytes(pictures.File("a.jpg"), "a");
  // The folders are open to everyone: the file could be renamed over.
  fs::permissions(settings.path(), fs::perms::all);
  fs::permissions(pictures.path(), fs::perms::all);
  // Root reads a file whatever its permissions, so the program has to run as another user. The
  // outcome comes back as one string: the status on its own line, then standard output, then
  // standard error.
  const std::optional<std::string> answer = zelu::test::RunUnprivileged([&] {
    const Result result = Cli("rename --mode number --settings " + settings.path().string() + " " +
                              pictures.File("a.jpg"));
    return std::to_string(result.status) + "\n" + result.output + result.errors;
  });
  if (!answer) GTEST_SKIP() << "cannot switch to an unprivileged user";
  // The rename itself succeeds with default settings, so the status is 0. Both messages are
  // warnings: one when the settings cannot be read, one when they are not saved, since saving
  // would lose the sections that were not seen.
  EXPECT_EQ(*answer, "0\n" + pictures.File("a.jpg") + " -> " + pictures.File("0001.jpg") + "\n" +
                         "zelu-batch rename: cannot read " + ini +
                         ": Permission denied; using the default settings\n"
                         "zelu-batch rename: cannot save " +
                         ini + ": not written over, as it could not be read (Permission denied)\n");
  // Checked before the next line adds the read permission that the comparison of the bytes needs.
  EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_write);
  fs::permissions(ini, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(ini), bytes);
}

TEST(CliTokens, PrintsTheExpansionForEachFile) {
  ScratchFolder pictures;
  WriteBytes(pictures.File("IMG_5.JPG"), "a");
  WriteBytes(pictures.File("b.png"), "b");
  Result result = Cli("tokens '<原文件名>-<序号>' " + pictures.File("IMG_5.JPG") + " " +
                      pictures.File("b.png"));
  EXPECT_EQ(result.status, 0);
  // The number runs on across the files, so b.png gets 0002, and the expansion leaves out the
  // extension.
  EXPECT_EQ(result.output, "IMG_5-0001\nb-0002\n");
  // A missing file gives 1 here, whereas rename refuses it with 2; a call without files is a usage
  // error in both.
  EXPECT_EQ(Cli("tokens '<序号>' " + pictures.File("missing.jpg")).status, 1);
  EXPECT_EQ(Cli("tokens '<序号>'").status, 2);
}

}  // namespace
