/*
 * Runs renames and their undo on real files in scratch folders and checks the names and contents
 * left on disk. A RenameList works out the new names, RenameListedFiles carries them out and
 * returns the old and new paths, a journal stores those, and UndoRenames reads the journal to move
 * the files back. Each file gets content of its own where a test must tell which file ended up
 * under which name. The journal tests also feed damaged bytes to the reader and check what is
 * still used.
 */
#include "engine/rename/rename_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "camera_exif_fixture.h"
#include "engine/core/no_replace_rename.h"
#include "engine/rename/rename_journal.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;
namespace fs = std::filesystem;

// A set makes the comparison independent of the order in which the directory is walked, and
// equality also shows that no extra file was left behind.
std::set<std::string> NamesIn(const ScratchFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  return names;
}

// Returns the full path, so a file can be created right inside the argument list of Add.
std::string Make(const ScratchFolder& folder, const std::string& name, const std::string& content) {
  test::WriteBytes(folder.File(name), content);
  return folder.File(name);
}

// The original date in the EXIF block is what the shooting time token turns into a name; its
// colons come out as dashes, as in "2008-05-01 12-34-56".
std::string MakeShotJpeg(const ScratchFolder& folder, const std::string& name) {
  test::ExifBlockBuilder block;
  block.Ascii(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2008:05:01 12:34:56");
  test::WriteJpegWithExif(folder.File(name), 8, 8, block.Save());
  return folder.File(name);
}

// Everything but the template keeps its default, so the names expected below rest on the default
// separator "_" and four separator digits.
RenameSettings Template(const std::string& text) {
  RenameSettings s;
  s.custom_scheme = true;
  s.template_text = text;
  return s;
}

TEST(RenameFiles, TakenTargetsGetTheFirstFreeNumber) {
  ScratchFolder folder;
  Make(folder, "a.jpg", "kept");
  // Both entries ask for a.jpg, which is already on disk. x takes a_0001 and so leaves a_0002 as
  // the first free number for y.
  RenameList list(Template("a"));
  list.Add({Make(folder, "x.jpg", "x"), Make(folder, "y.jpg", "y")});
  const RenameOutcome outcome = RenameListedFiles(list);
  // Having to add a number is not a failure.
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a.jpg", "a_0001.jpg", "a_0002.jpg"}));
  EXPECT_EQ(test::ReadBytes(folder.File("a.jpg")), "kept");
  EXPECT_EQ(test::ReadBytes(folder.File("a_0001.jpg")), "x");
  EXPECT_EQ(test::ReadBytes(folder.File("a_0002.jpg")), "y");
  // The outcome holds the path each file really got, not the one first asked for; an undo depends
  // on that.
  ASSERT_EQ(outcome.renamed.size(), 2u);
  EXPECT_EQ(outcome.renamed[1].to, folder.File("a_0002.jpg"));
}

TEST(RenameFiles, NamesPassedOverByTheMarkingAreSeparatedOnDisk) {
  ScratchFolder folder;
  RenameSettings s;
  s.mode = RenameMode::kReplaceText;
  s.find_text = "x";
  RenameList list(s);
  // With "x" replaced by nothing, the list gives a_0001, a and, for xa, a_0001 again. The run
  // finds that name taken by the first file and moves on to a_0002, so the repeated name costs no
  // file.
  list.Add(
      {Make(folder, "xa_0001.jpg", "1"), Make(folder, "a.jpg", "2"), Make(folder, "xa.jpg", "3")});
  EXPECT_FALSE(RenameListedFiles(list).failed);
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a_0001.jpg", "a.jpg", "a_0002.jpg"}));
  EXPECT_EQ(test::ReadBytes(folder.File("a_0001.jpg")), "1");
  EXPECT_EQ(test::ReadBytes(folder.File("a.jpg")), "2");
  EXPECT_EQ(test::ReadBytes(folder.File("a_0002.jpg")), "3");
}

// File names differ by letter case here: a change of case alone is a rename, and two
// paths that differ only in case are two files.
TEST(RenameFiles, LetterCaseCounts) {
  ScratchFolder folder;
  RenameList list;  // original name: Photo.JPG becomes Photo.jpg
  list.Add({Make(folder, "Photo.JPG", "p")});
  const RenameOutcome outcome = RenameListedFiles(list);
  EXPECT_FALSE(outcome.failed);
  // The change of case must also be recorded as a rename, or it could not be undone.
  ASSERT_EQ(outcome.renamed.size(), 1u);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"Photo.jpg"});
  EXPECT_EQ(test::ReadBytes(folder.File("Photo.jpg")), "p");

  // This half needs a file system that tells letter case apart; elsewhere the second Make would
  // overwrite the first file.
  ScratchFolder both;
  RenameList pair(Template("b"));
  pair.Add({Make(both, "a.JPG", "upper"), Make(both, "a.jpg", "lower")});
  // The list drops repeated paths, but compares them letter by letter, so both stay.
  ASSERT_EQ(pair.entries().size(), 2u);
  EXPECT_FALSE(RenameListedFiles(pair).failed);
  // The new names keep each file's own extension, so they do not clash either.
  EXPECT_EQ(NamesIn(both), (std::set<std::string>{"b.JPG", "b.jpg"}));
  EXPECT_EQ(test::ReadBytes(both.File("b.JPG")), "upper");
}

TEST(RenameFiles, FailureStopsLaterEntries) {
  ScratchFolder folder;
  const std::string first = MakeShotJpeg(folder, "first.jpg");
  // The PNG has no shooting time, so the template leaves it an empty stem and the name ".png",
  // which is not usable. It stands between two good files to show what happens before and after a
  // failure.
  test::WriteTestPng(folder.File("pic.png"), 2, 2);
  const std::string last = MakeShotJpeg(folder, "last.JPG");
  RenameList list(Template("<EXIF:拍摄时间>"));
  list.Add({first, folder.File("pic.png"), last});
  // The plan shows the stop and the entry it never reaches as the run will leave them.
  const std::vector<RenameStep> steps = PlanRenames(list);
  // One text for each state: a name that will be given, the error prefix followed by the unusable
  // name, and the mark for an entry after the stop.
  const char* shown[] = {"2008-05-01 12-34-56.jpg", "出现错误：.png", "（未处理）"};
  for (std::size_t i = 0; i < std::size(shown); ++i)
    EXPECT_EQ(PlannedName(list.entries()[i], steps, i), shown[i]) << i;
  const RenameOutcome outcome = RenameListedFiles(list);
  EXPECT_TRUE(outcome.failed);
  // The message gives the full old path and the full intended path, separated by CR LF.
  EXPECT_EQ(outcome.message, "更名文件 " + folder.File("pic.png") + " 出现错误\r\n将要更名为：" +
                                 folder.path().string() + "/.png");
  // The rename done before the failure stands; nothing is rolled back, and last.JPG keeps its
  // name.
  ASSERT_EQ(outcome.renamed.size(), 1u);
  EXPECT_EQ(NamesIn(folder),
            (std::set<std::string>{"2008-05-01 12-34-56.jpg", "pic.png", "last.JPG"}));
}

TEST(RenameFiles, TooLongANameFails) {
  ScratchFolder folder;
  // 300 letters and ".jpg" make 304 bytes, above the 255 that a usable name may have, so the file
  // must stay as it was.
  RenameList list(Template(std::string(300, 'n')));
  list.Add({Make(folder, "a.jpg", "a")});
  EXPECT_TRUE(RenameListedFiles(list).failed);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"a.jpg"});
}

TEST(NoReplaceRename, NeverReplacesAnExistingFile) {
  ScratchFolder folder;
  const std::string from = Make(folder, "from.jpg", "from");
  const std::string to = Make(folder, "to.jpg", "to");
  // Cleared first, so that the EEXIST checked below can only come from this call.
  errno = 0;
  EXPECT_FALSE(RenameWithoutReplacing(from, to));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(test::ReadBytes(from), "from");
  EXPECT_EQ(test::ReadBytes(to), "to");
  // The same source moves once the target is free, which shows that the existing file was the
  // reason for the refusal.
  EXPECT_TRUE(RenameWithoutReplacing(from, folder.File("new.jpg")));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"new.jpg", "to.jpg"}));
}

// Four files renamed by number and the journal of that run.
struct JournalledRun {
  ScratchFolder folder;
  // The journal lives in a folder of its own, so that NamesIn(folder) lists pictures alone.
  ScratchFolder settings;
  // Members are initialised in the order of declaration, so settings must stay above this line.
  std::string journal = settings.File("journal");

  // Number mode turns a, b, c and d into 0001.jpg to 0004.jpg. The checks are EXPECT because
  // gtest's ASSERT macros cannot be used in a constructor, nor in the value-returning method
  // below.
  JournalledRun() {
    RenameSettings s;
    s.mode = RenameMode::kNumber;
    RenameList list(s);
    list.Add({Make(folder, "a.jpg", "a"), Make(folder, "b.jpg", "b"), Make(folder, "c.jpg", "c"),
              Make(folder, "d.jpg", "d")});
    const RenameOutcome outcome = RenameListedFiles(list);
    EXPECT_EQ(outcome.renamed.size(), 4u);
    RenameJournalWriter writer(journal);
    EXPECT_TRUE(writer.Open());
    EXPECT_TRUE(writer.Keep(outcome.renamed));
  }

  // Reads the journal from disk at each call and requires it to be undamaged, so it also checks
  // the journal that an undo has written back.
  std::vector<std::string> JournalledNewNames() const {
    RenameJournal read;
    EXPECT_TRUE(ReadRenameJournal(journal, read));
    EXPECT_EQ(read.damage, "");
    std::vector<std::string> names;
    for (const RenamedFile& file : read.renamed)
      names.push_back(fs::path(file.to).filename().string());
    return names;
  }
};

TEST(RenameJournal, UndoKeepsTheRefusedRecordsUntilTheyGoBack) {
  JournalledRun run;
  RenameJournal read;
  ASSERT_TRUE(ReadRenameJournal(run.journal, read));
  // The size is asserted before the records are indexed.
  ASSERT_EQ(read.renamed.size(), 4u);
  EXPECT_EQ(read.renamed[2].from, run.folder.File("c.jpg"));
  EXPECT_EQ(read.renamed[2].to, run.folder.File("0003.jpg"));

  fs::remove(run.folder.File("0002.jpg"));  // removed since
  fs::remove(run.folder.File("0003.jpg"));  // replaced by another file
  // The content is five bytes where the run left one, so the file differs from the recorded size
  // even if the file system gives it the same inode again.
  Make(run.folder, "0003.jpg", "other");
  Make(run.folder, "d.jpg", "new d");  // old name taken again
  // Only 0001.jpg can go back. 0002.jpg is gone, 0003.jpg is a different file, and 0004.jpg finds
  // d.jpg occupied, which makes one restored and three refused.
  const UndoOutcome first = UndoRenames(run.journal);
  EXPECT_FALSE(first.nothing_to_undo);
  EXPECT_EQ(first.restored, 1);
  EXPECT_EQ(first.refusals.size(), 3u);
  EXPECT_EQ(NamesIn(run.folder), (std::set<std::string>{"a.jpg", "0003.jpg", "0004.jpg", "d.jpg"}));
  EXPECT_EQ(test::ReadBytes(run.folder.File("a.jpg")), "a");
  // Neither the foreign file under the new name nor the one under the old name may be moved or
  // overwritten.
  EXPECT_EQ(test::ReadBytes(run.folder.File("0003.jpg")), "other");
  EXPECT_EQ(test::ReadBytes(run.folder.File("d.jpg")), "new d");
  // The restored record has left the journal; the refused ones stay in their old order for another
  // try.
  EXPECT_EQ(run.JournalledNewNames(),
            (std::vector<std::string>{"0002.jpg", "0003.jpg", "0004.jpg"}));

  // Once its old name is free again, the file the first undo refused goes back.
  fs::rename(run.folder.File("d.jpg"), run.folder.File("elsewhere.jpg"));
  // 0004.jpg becomes d.jpg. The missing file and the replaced one are refused again, so two
  // records remain.
  const UndoOutcome second = UndoRenames(run.journal);
  EXPECT_EQ(second.restored, 1);
  EXPECT_EQ(second.refusals.size(), 2u);
  EXPECT_EQ(test::ReadBytes(run.folder.File("d.jpg")), "d");
  EXPECT_EQ(run.JournalledNewNames(), (std::vector<std::string>{"0002.jpg", "0003.jpg"}));
}

TEST(RenameJournal, UndoOfAWholeRunRemovesTheJournal) {
  JournalledRun run;
  const UndoOutcome undo = UndoRenames(run.journal);
  EXPECT_EQ(undo.restored, 4);
  EXPECT_TRUE(undo.refusals.empty());
  EXPECT_EQ(NamesIn(run.folder), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
  // With no record left the file itself goes, so the next undo reports that there is nothing to
  // undo.
  EXPECT_FALSE(fs::exists(run.journal));
  const UndoOutcome again = UndoRenames(run.journal);
  EXPECT_TRUE(again.nothing_to_undo);
  EXPECT_EQ(again.refusals, std::vector<std::string>{"no rename to undo"});
}

// Journal fields as they are laid out: each ended by a NUL byte.
std::string Fields(std::initializer_list<std::string> fields) {
  std::string text;
  // The NUL is added as a char; as a string literal "\0" it would count as empty and end no field.
  for (const std::string& field : fields) text += field + '\0';
  return text;
}

// A record: device, inode, size, time, old path, new path.
std::string Record(const std::string& from, const std::string& to) {
  // The paths need not exist, because the test that uses these records reads the journal without
  // undoing it.
  return Fields({"1", "2", "3", "4", from, to});
}

TEST(RenameJournal, DamagedJournalGivesItsIntactRecordsAndTheDamage) {
  ScratchFolder settings;
  const std::string journal = settings.File("journal");
  const std::string whole = Record("/a", "/b") + Record("/c", "/d");
  // Reading stops at the first bad record: intact counts the records before it, and a good record
  // after it is not picked up. A last field without its NUL counts as cut short even if all its
  // letters are there, so the whole text less one byte gives 1 intact record.
  const struct {
    std::string bytes;
    std::size_t intact;
    std::string damage;
  } cases[] = {
      {whole, 2, ""},
      {"", 0, ""},
      {whole.substr(0, whole.size() - 1), 1, "record 2 is cut short"},  // last NUL lost
      {Record("/a", "/b") + Fields({"1", "2", "/a"}), 1, "record 2 is cut short"},
      {Fields({"x", "2", "3", "4", "/a", "/b"}), 0, "record 1 is not a rename"},
      {Record("/a", "") + Record("/c", "/d"), 0, "record 1 is not a rename"},  // no new path
      {Record("/a", "/b") + std::string(8, '\0') + "/c" + '\0' + "/d" + '\0', 1,
       "record 2 is not a rename"},  // empty numbers
  };
  for (const auto& c : cases) {
    // The byte count tells cases with the same damage text apart; the bytes themselves hold NULs
    // and would print badly.
    SCOPED_TRACE(c.damage + " / " + std::to_string(c.bytes.size()));
    test::WriteBytes(journal, c.bytes);
    RenameJournal read;
    // Damage is not a read failure: the call succeeds and reports it in the journal. A file that
    // cannot be found gives false with errno set, as checked after the loop.
    ASSERT_TRUE(ReadRenameJournal(journal, read));
    EXPECT_EQ(read.renamed.size(), c.intact);
    EXPECT_EQ(read.damage, c.damage);
  }
  RenameJournal read;
  errno = 0;
  EXPECT_FALSE(ReadRenameJournal(settings.File("missing"), read));
  EXPECT_EQ(errno, ENOENT);
}

TEST(RenameJournal, UndoOfADamagedJournalUndoesItsIntactRecordsAndNamesTheDamage) {
  JournalledRun run;
  std::string bytes = test::ReadBytes(run.journal);
  // The three bytes are the closing NUL and "pg" of 0004.jpg, so the sixth field of record 4 has
  // no end.
  bytes.resize(bytes.size() - 3);  // the last record's new path cut short
  test::WriteBytes(run.journal, bytes);
  const UndoOutcome undo = UndoRenames(run.journal);
  EXPECT_EQ(undo.restored, 3);
  // The damage is reported among the refusals, although no single file was refused.
  EXPECT_EQ(undo.refusals, std::vector<std::string>{"the undo journal " + run.journal +
                                                    " is damaged: record 4 is cut short"});
  // The fourth file keeps its new name, since a shortened path must not be used.
  EXPECT_EQ(NamesIn(run.folder), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg", "0004.jpg"}));
  // No intact record is left to retry, so the journal goes as it does after a full undo.
  EXPECT_FALSE(fs::exists(run.journal));
}

TEST(RenameJournal, EmptyJournalSaysThereIsNothingToUndo) {
  ScratchFolder settings;
  const std::string journal = settings.File("journal");
  // An empty journal can be read, unlike a missing one, so its message names the file.
  test::WriteBytes(journal, "");
  const UndoOutcome undo = UndoRenames(journal);
  EXPECT_TRUE(undo.nothing_to_undo);
  EXPECT_EQ(undo.restored, 0);
  EXPECT_EQ(undo.refusals, std::vector<std::string>{"the undo journal " + journal +
                                                    " is empty: no rename to undo"});
}

}  // namespace
}  // namespace zelu
