/*
 * Tests a whole rename run, which renames the listed files and also keeps an undo journal, the
 * template history and the settings. Pictures and settings live in separate scratch folders. The
 * tests show which failures stop what: a bad file ends the renaming but not the saving, a journal
 * that cannot be written stops the run before any rename, and errors in the other two files are
 * merely reported. An empty list writes nothing.
 */
#include "engine/rename/rename_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/rename/rename_journal.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;
namespace fs = std::filesystem;

// Selects the custom scheme and leaves the other settings at their defaults.
RenameList CustomList(const std::string& template_text) {
  RenameSettings s;
  s.custom_scheme = true;
  s.template_text = template_text;
  return RenameList(s);
}

// The file's own name serves as its content.
std::string Make(const ScratchFolder& folder, const std::string& name) {
  test::WriteBytes(folder.File(name), name);
  return folder.File(name);
}

TEST(RenameRun, AFailingFileStopsTheRenamesButNotTheSaving) {
  ScratchFolder pictures;
  ScratchFolder settings;
  const SettingsFolder folder(settings.path().string());
  IniFile ini(folder.SettingsFile());
  // "*_*" doubles the name: 200 letters become 401, more than a file name may hold.
  const std::string long_stem(200, 'n');
  RenameList list = CustomList("*_*");
  // The failing file stands in the middle, so there is one rename before it and one entry that the
  // run must not reach.
  list.Add({Make(pictures, "a.jpg"), Make(pictures, long_stem + ".jpg"), Make(pictures, "c.jpg")});

  const RenameRunOutcome outcome = RunRename(list, folder, ini, UndoJournal::kKeep);

  // Refused is kept for a run that never started; this one started and then failed.
  EXPECT_FALSE(outcome.refused);
  ASSERT_EQ(outcome.renames.renamed.size(), 1u);
  EXPECT_EQ(outcome.renames.renamed[0].to, pictures.File("a_a.jpg"));
  EXPECT_TRUE(outcome.renames.failed);
  // The message quotes the complete overlong target, so the reader sees why it failed.
  EXPECT_EQ(outcome.renames.message, "更名文件 " + pictures.File(long_stem + ".jpg") +
                                         " 出现错误\r\n将要更名为：" +
                                         pictures.File(long_stem + "_" + long_stem + ".jpg"));
  EXPECT_TRUE(fs::exists(pictures.File("c.jpg")));
  RenameJournal journal;
  ASSERT_TRUE(ReadRenameJournal(RenameJournalFile(folder), journal));
  // The journal holds just the rename that took place, not the failed entry or the one after it.
  ASSERT_EQ(journal.renamed.size(), 1u);
  EXPECT_EQ(journal.renamed[0].from, pictures.File("a.jpg"));
  // The template is remembered although the run failed.
  EXPECT_EQ(test::ReadBytes(folder.TemplateHistoryFile()), "*_*\n");
  // A second IniFile reads the settings back from disk, which proves they were written and not
  // just changed in ini.
  IniFile saved(folder.SettingsFile());
  ASSERT_TRUE(saved.Load());
  // The fallback of -1 would show a missing key; 1 stands for the custom scheme.
  EXPECT_EQ(saved.ReadInteger("BatRename", "ProjMode", -1), 1);
  // The joined text is empty only if each of the three errors is empty.
  EXPECT_EQ(outcome.journal_error + outcome.history_error + outcome.settings_error, "");
}

TEST(RenameRun, FilesThatCannotBeWrittenAreNamed) {
  using Error = std::string RenameRunOutcome::*;
  // The journal is the one file the run cannot do without. When it is asked for and cannot be
  // written, nothing is renamed; with kWithout the same obstacle goes unnoticed. A blocked history
  // or settings file still lets the rename happen.
  struct Case {
    const char* in_the_way;  // a folder under this name in the settings folder
    UndoJournal journal;
    bool refused;
    Error error;  // the one error expected, or none
    const char* error_start;
  } const cases[] = {
      {"brRename.journal", UndoJournal::kKeep, true, &RenameRunOutcome::journal_error,
       "cannot write the undo journal "},
      {"brRename.journal", UndoJournal::kWithout, false, nullptr, ""},
      {"brTemplate.qpt", UndoJournal::kKeep, false, &RenameRunOutcome::history_error,
       "cannot save "},
      {"Zelu2.ini", UndoJournal::kKeep, false, &RenameRunOutcome::settings_error, "cannot save "},
  };
  for (const Case& c : cases) {
    ScratchFolder pictures;
    ScratchFolder settings;
    const SettingsFolder folder(settings.path().string());
    // A folder with the file's name makes writing fail even for a user whose rights override
    // permission bits.
    fs::create_directories(settings.File(c.in_the_way));
    IniFile ini(folder.SettingsFile());
    // The result is not checked, because there is no settings file yet or a folder stands in its
    // place.
    ini.Load();
    RenameList list = CustomList("b");
    list.Add({Make(pictures, "a.jpg")});

    const RenameRunOutcome outcome = RunRename(list, folder, ini, c.journal);

    EXPECT_EQ(outcome.refused, c.refused) << c.in_the_way;
    // b.jpg must exist exactly when the run was not refused.
    EXPECT_EQ(fs::exists(pictures.File("b.jpg")), !c.refused) << c.in_the_way;
    // Goes through all three error texts, so that an obstacle to one file cannot raise an error
    // for another unnoticed. With nullptr as the expected error, each text must be empty.
    for (const Error error : {&RenameRunOutcome::journal_error, &RenameRunOutcome::history_error,
                              &RenameRunOutcome::settings_error}) {
      const std::string& text = outcome.*error;
      // Only the beginning is compared, up to the colon after the path; the reason that follows is
      // left open.
      if (error == c.error)
        EXPECT_TRUE(text.starts_with(c.error_start + settings.File(c.in_the_way) + ": ")) << text;
      else
        EXPECT_EQ(text, "") << c.in_the_way;
    }
  }
}

TEST(RenameRun, AnEmptyListKeepsNothing) {
  ScratchFolder settings;
  const SettingsFolder folder(settings.path().string());
  IniFile ini(folder.SettingsFile());
  RenameList list = CustomList("b");
  const RenameRunOutcome outcome = RunRename(list, folder, ini, UndoJournal::kKeep);
  EXPECT_FALSE(outcome.refused);
  // Even with the journal asked for, neither it nor the history or the settings may appear.
  EXPECT_TRUE(fs::is_empty(settings.path()));
}

}  // namespace
}  // namespace zelu
