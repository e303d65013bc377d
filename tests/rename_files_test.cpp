#include "engine/rename/rename_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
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

std::set<std::string> NamesIn(const ScratchFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::string Make(const ScratchFolder& folder, const std::string& name, const std::string& content) {
  test::WriteBytes(folder.File(name), content);
  return folder.File(name);
}

std::string MakeShotJpeg(const ScratchFolder& folder, const std::string& name) {
  test::ExifBlockBuilder block;
  block.Ascii(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2008:05:01 12:34:56");
  test::WriteJpegWithExif(folder.File(name), 8, 8, block.Save());
  return folder.File(name);
}

RenameSettings Template(const std::string& text) {
  RenameSettings s;
  s.custom_scheme = true;
  s.template_text = text;
  return s;
}

TEST(RenameFiles, TakenTargetsGetTheFirstFreeNumber) {
  ScratchFolder folder;
  Make(folder, "a.jpg", "kept");
  RenameList list(Template("a"));
  list.Add({Make(folder, "x.jpg", "x"), Make(folder, "y.jpg", "y")});
  const RenameOutcome outcome = RenameListedFiles(list);
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a.jpg", "a_0001.jpg", "a_0002.jpg"}));
  EXPECT_EQ(test::ReadBytes(folder.File("a.jpg")), "kept");
  EXPECT_EQ(test::ReadBytes(folder.File("a_0001.jpg")), "x");
  EXPECT_EQ(test::ReadBytes(folder.File("a_0002.jpg")), "y");
  ASSERT_EQ(outcome.renamed.size(), 2u);
  EXPECT_EQ(outcome.renamed[1].to, folder.File("a_0002.jpg"));
}

TEST(RenameFiles, NamesPassedOverByTheMarkingAreSeparatedOnDisk) {
  ScratchFolder folder;
  RenameSettings s;
  s.mode = RenameMode::kReplaceText;
  s.find_text = "x";
  RenameList list(s);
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
  ASSERT_EQ(outcome.renamed.size(), 1u);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"Photo.jpg"});
  EXPECT_EQ(test::ReadBytes(folder.File("Photo.jpg")), "p");

  ScratchFolder both;
  RenameList pair(Template("b"));
  pair.Add({Make(both, "a.JPG", "upper"), Make(both, "a.jpg", "lower")});
  ASSERT_EQ(pair.entries().size(), 2u);
  EXPECT_FALSE(RenameListedFiles(pair).failed);
  // The new names keep each file's own extension, so they do not clash either.
  EXPECT_EQ(NamesIn(both), (std::set<std::string>{"b.JPG", "b.jpg"}));
  EXPECT_EQ(test::ReadBytes(both.File("b.JPG")), "upper");
}

TEST(RenameFiles, FailureStopsLaterEntries) {
  ScratchFolder folder;
  const std::string first = MakeShotJpeg(folder, "first.jpg");
  test::WriteTestPng(folder.File("pic.png"), 2, 2);
  const std::string last = MakeShotJpeg(folder, "last.JPG");
  RenameList list(Template("<EXIF:拍摄时间>"));
  list.Add({first, folder.File("pic.png"), last});
  const RenameOutcome outcome = RenameListedFiles(list);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.message, "更名文件 " + folder.File("pic.png") + " 出现错误\r\n将要更名为：" +
                                 folder.path().string() + "/.png");
  ASSERT_EQ(outcome.renamed.size(), 1u);
  EXPECT_EQ(NamesIn(folder),
            (std::set<std::string>{"2008-05-01 12-34-56.jpg", "pic.png", "last.JPG"}));
}

TEST(RenameFiles, TooLongANameFails) {
  ScratchFolder folder;
  RenameList list(Template(std::string(300, 'n')));
  list.Add({Make(folder, "a.jpg", "a")});
  EXPECT_TRUE(RenameListedFiles(list).failed);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"a.jpg"});
}

TEST(NoReplaceRename, NeverReplacesAnExistingFile) {
  ScratchFolder folder;
  const std::string from = Make(folder, "from.jpg", "from");
  const std::string to = Make(folder, "to.jpg", "to");
  errno = 0;
  EXPECT_FALSE(RenameWithoutReplacing(from, to));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(test::ReadBytes(from), "from");
  EXPECT_EQ(test::ReadBytes(to), "to");
  EXPECT_TRUE(RenameWithoutReplacing(from, folder.File("new.jpg")));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"new.jpg", "to.jpg"}));
}

TEST(RenameJournal, UndoRoundTripAndRefusals) {
  ScratchFolder folder;
  ScratchFolder settings;
  RenameSettings s;
  s.mode = RenameMode::kNumber;
  RenameList list(s);
  list.Add({Make(folder, "a.jpg", "a"), Make(folder, "b.jpg", "b"), Make(folder, "c.jpg", "c"),
            Make(folder, "d.jpg", "d")});
  const RenameOutcome outcome = RenameListedFiles(list);
  ASSERT_EQ(outcome.renamed.size(), 4u);
  const std::string journal = settings.File("journal");
  RenameJournalWriter writer(journal);
  ASSERT_TRUE(writer.Open());
  ASSERT_TRUE(writer.Keep(outcome.renamed));
  std::vector<RenamedFile> read;
  ASSERT_TRUE(ReadRenameJournal(journal, read));
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[2].from, folder.File("c.jpg"));
  EXPECT_EQ(read[2].to, folder.File("0003.jpg"));

  fs::remove(folder.File("0002.jpg"));  // removed since
  fs::remove(folder.File("0003.jpg"));  // replaced by another file
  Make(folder, "0003.jpg", "other");
  Make(folder, "d.jpg", "new d");  // old name taken again
  const UndoOutcome undo = UndoRenames(journal);
  EXPECT_EQ(undo.restored, 1);
  EXPECT_EQ(undo.refusals.size(), 3u);
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a.jpg", "0003.jpg", "0004.jpg", "d.jpg"}));
  EXPECT_EQ(test::ReadBytes(folder.File("a.jpg")), "a");
  EXPECT_EQ(test::ReadBytes(folder.File("0003.jpg")), "other");
  EXPECT_EQ(test::ReadBytes(folder.File("d.jpg")), "new d");
  EXPECT_FALSE(fs::exists(journal));
}

TEST(RenameJournal, DamagedJournalIsRefused) {
  ScratchFolder settings;
  std::vector<RenamedFile> read;
  const std::string journal = settings.File("journal");
  const std::string damaged[] = {
      std::string("1\0"
                  "2\0"
                  "/a\0",
                  7),  // too few fields
      std::string("x\0"
                  "2\0"
                  "3\0"
                  "4\0"
                  "/a\0"
                  "/b\0",
                  14),  // not a number
      std::string("1\0"
                  "2\0"
                  "3\0"
                  "4\0"
                  "/a\0"
                  "/b",
                  13),  // cut short
  };
  for (const std::string& bytes : damaged) {
    test::WriteBytes(journal, bytes);
    EXPECT_FALSE(ReadRenameJournal(journal, read)) << bytes.size();
  }
  EXPECT_FALSE(ReadRenameJournal(settings.File("missing"), read));
}

}  // namespace
}  // namespace zelu
