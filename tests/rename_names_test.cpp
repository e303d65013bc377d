/*
 * Checks the names a RenameList proposes, without renaming anything on disk. Fixture files with a
 * fixed date, with or without EXIF data, are put into a list; Add reads them and works out
 * extension, EXIF flag and new name, and edits of the list work the names out again. One table
 * covers the settings, further tests cover duplicates, moves and removals, and the last ones the
 * rules for single file names.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "camera_exif_fixture.h"
#include "engine/core/file_functions.h"
#include "engine/rename/file_name_rules.h"
#include "engine/rename/rename_list.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;

// Every fixture file is dated 2020-03-04 05:06:07 local time; the DOS-style file date
// drops to the even second, 05:06:06.
FileTime FixtureTime() {
  // std::tm counts years from 1900 and months from 0, so 2 is March.
  std::tm local{};
  local.tm_year = 2020 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 5;
  local.tm_min = 6;
  local.tm_sec = 7;
  // A negative value lets mktime find out whether daylight saving time applied on that day.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Files named "*.png" become PNGs, "exif*" JPEGs taken at 2008:05:01 12:34:56, anything
// else a few plain bytes.
std::string MakeFile(const ScratchFolder& folder, const std::string& name) {
  const std::string path = folder.File(name);
  // The ending is tested first, so a name such as exif.png would become a PNG. Names starting with
  // "bare" give a JPEG whose EXIF block holds a maker but no date, for the fall back to the file
  // date.
  if (name.ends_with(".png")) {
    test::WriteTestPng(path, 4, 3);
  } else if (name.starts_with("exif")) {
    test::ExifBlockBuilder block;
    block.Ascii(EXIF_IFD_0, EXIF_TAG_DATE_TIME, "2008:05:01 12:34:56")
        .Ascii(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2008:05:01 12:34:56");
    test::WriteJpegWithExif(path, 8, 8, block.Save());
  } else if (name.starts_with("bare")) {
    test::WriteJpegWithExif(
        path, 8, 8, test::ExifBlockBuilder().Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "Zelu").Save());
  } else {
    test::WriteBytes(path, "not a picture");
  }
  // The date is set last, because writing the content would replace it with the present time.
  EXPECT_TRUE(SetFileDate(path, FixtureTime()));
  return path;
}

RenameSettings Simple(RenameMode mode) {
  RenameSettings s;
  s.mode = mode;
  return s;
}

// start and digits drive the number tokens of the template. The number added to equal names has
// its own width, separator_digits.
RenameSettings Custom(const std::string& template_text, int start, int digits) {
  RenameSettings s;
  s.custom_scheme = true;
  s.template_text = template_text;
  s.custom_start = start;
  s.custom_digits = digits;
  return s;
}

// The expected names stand in the order of the files, since numbers depend on the position in the
// list.
struct NameCase {
  const char* what;
  RenameSettings settings;
  std::vector<std::string> files;
  std::vector<std::string> expected;
};

// Builds each settings object first and then the table. The text what is printed when a case
// fails.
std::vector<NameCase> NameCases() {
  RenameSettings trip = Simple(RenameMode::kNumber);
  trip.text_before = "trip_";
  RenameSettings wide = Simple(RenameMode::kNumber);
  // The digit count only pads: from 998 with width 2 come 998, 999 and 1000, not a number cut to
  // two digits.
  wide.simple_start = 998;
  wide.simple_digits = 2;
  RenameSettings file_date = Simple(RenameMode::kDate);
  file_date.date_source = RenameDateSource::kFile;
  RenameSettings day_only = file_date;
  day_only.date_only = true;
  RenameSettings exif_date = Simple(RenameMode::kDate);
  RenameSettings replace = Simple(RenameMode::kReplaceText);
  // The spaces around the texts are there to be trimmed: IMG in IMG_0012 becomes trip, then _x is
  // appended, which gives trip_0012_x.
  replace.find_text = "  IMG ";
  replace.replace_text = " trip ";
  replace.text_after = " _x ";
  RenameSettings quirk = Simple(RenameMode::kReplaceText);
  // The replacement stays empty, so each x is simply dropped.
  quirk.find_text = "x";
  RenameSettings separator = Custom("same", 1, 4);
  // The space is trimmed away and the width is 2, so the second "same" becomes same-01 instead of
  // same_0001.
  separator.separator = " -";
  separator.separator_digits = 2;
  // The custom scheme keeps the extension as written (IMG_5_001.JPG), while the simple scheme puts
  // it in lower case (Photo.jpg). In a custom template both <序号> and # give the running number, so
  // start 7 with two digits makes pic-07-07.
  return {
      {"running number with text before, extension in lower case",
       trip,
       {"a.JPG", "b.JPG", "c.Jpg"},
       {"trip_0001.jpg", "trip_0002.jpg", "trip_0003.jpg"}},
      {"numbers wider than the digit count in full",
       wide,
       {"a.jpg", "b.jpg", "c.jpg"},
       {"998.jpg", "999.jpg", "1000.jpg"}},
      {"asterisk, underscore, hash", Custom("*_#", 1, 3), {"IMG_5.JPG"}, {"IMG_5_001.JPG"}},
      {"shooting time on a JPEG and on a PNG",
       Custom("<EXIF:拍摄时间>", 1, 4),
       {"exif.jpg", "pic.png"},
       {"2008-05-01 12-34-56.jpg", ".png"}},
      {"tokens and number together",
       Custom("<原文件名>-<序号>-#", 7, 2),
       {"pic.png"},
       {"pic-07-07.png"}},
      {"two files of the same second",
       file_date,
       {"a.jpg", "b.jpg"},
       {"2020-03-04-050606.jpg", "2020-03-04-050606_0001.jpg"}},
      {"date only", day_only, {"a.jpg"}, {"2020-03-04.jpg"}},
      {"EXIF date, else the file date",
       exif_date,
       {"exif.jpg", "pic.png", "bare.jpg"},
       {"2008-05-01-123456.jpg", "2020-03-04-050606.png", "2020-03-04-050606.jpg"}},
      {"replace with trimmed texts", replace, {"IMG_0012.jpg"}, {"trip_0012_x.jpg"}},
      {"three equal names",
       Custom("same", 1, 4),
       {"a.jpg", "b.jpg", "c.jpg"},
       {"same.jpg", "same_0001.jpg", "same_0002.jpg"}},
      {"trimmed separator and its width",
       separator,
       {"a.jpg", "b.jpg"},
       {"same.jpg", "same-01.jpg"}},
      {"an earlier entry is looked at only once",
       quirk,
       {"xa_0001.jpg", "a.jpg", "xa.jpg"},
       {"a_0001.jpg", "a.jpg", "a_0001.jpg"}},
      {"original name", Simple(RenameMode::kOriginalName), {"Photo.JPG"}, {"Photo.jpg"}},
      {"no extension, no trailing dot", Custom("same", 1, 4), {"a", "b"}, {"same", "same_0001"}},
      {"no extension in the simple scheme", Simple(RenameMode::kNumber), {"notes"}, {"0001"}},
  };
}

TEST(RenameNames, WorkedCases) {
  for (const NameCase& c : NameCases()) {
    // A new folder for each case keeps the files of one case from meeting those of another.
    ScratchFolder folder;
    std::vector<std::string> paths;
    // The files must exist before Add, because names may come from their date or EXIF data.
    for (const std::string& name : c.files) paths.push_back(MakeFile(folder, name));
    RenameList list(c.settings);
    list.Add(paths);
    list.Recompute();
    std::vector<std::string> names;
    for (const RenameEntry& entry : list.entries()) names.push_back(entry.new_name);
    EXPECT_EQ(names, c.expected) << c.what;
  }
}

TEST(RenameList, ColumnsAndNoDuplicatePaths) {
  ScratchFolder folder;
  const std::string exif = MakeFile(folder, "exif.jpg");
  const std::string png = MakeFile(folder, "pic.png");
  const std::string long_extension = MakeFile(folder, "x.ABCDEFGH");
  RenameList list;  // a path differing in letter case is another file: RenameFiles.LetterCaseCounts
  // Five paths are added but three entries result: exif.jpg is repeated within one call and
  // pic.png across two calls.
  list.Add({exif, png, exif});
  list.Add({png, long_extension});
  ASSERT_EQ(list.entries().size(), 3u);
  EXPECT_EQ(list.entries()[0].extension, "jpg");
  EXPECT_TRUE(list.entries()[0].has_exif);
  EXPECT_FALSE(list.entries()[1].has_exif);
  // The extension is put in lower case and cut to six characters, and the proposed name on the
  // next line uses the shortened form.
  EXPECT_EQ(list.entries()[2].extension, "abcdef");
  EXPECT_EQ(list.entries()[2].new_name, "x.abcdef");

  // Positions count from 0, and the entries after the removed one move up.
  list.Remove({0});
  ASSERT_EQ(list.entries().size(), 2u);
  EXPECT_EQ(list.entries()[0].path, png);
}

TEST(RenameList, MovingAnEntryRenumbersBoth) {
  ScratchFolder folder;
  RenameList list(Simple(RenameMode::kNumber));
  list.Add({MakeFile(folder, "a.jpg"), MakeFile(folder, "b.png")});
  // The number belongs to the position and the extension to the file, so b.png takes 0001 and
  // a.jpg takes 0002.
  list.MoveDown(0);
  EXPECT_EQ(list.entries()[0].new_name, "0001.png");
  EXPECT_EQ(list.entries()[1].new_name, "0002.jpg");
  list.MoveDown(1);  // at the bottom: nothing
  EXPECT_EQ(list.entries()[1].new_name, "0002.jpg");
}

TEST(RenameList, MovesAndRemovals) {
  // A plain function pointer holds the edit, so the lambdas must not capture. The four files have
  // different extensions, which show after the edit which file stands where.
  struct Case {
    const char* what;
    void (*edit)(RenameList&);
    std::vector<std::string> expected;
  } const cases[] = {
      {"up", [](RenameList& l) { l.MoveUp(2); }, {"0001.jpg", "0002.gif", "0003.png", "0004.bmp"}},
      {"up at the top",
       [](RenameList& l) { l.MoveUp(0); },
       {"0001.jpg", "0002.png", "0003.gif", "0004.bmp"}},
      {"remove two",
       [](RenameList& l) {
         // Both positions refer to the list as it was before the call: a.jpg and c.gif go, b.png
         // and d.bmp stay and are numbered from 1 again.
         l.Remove({2, 0});
       },
       {"0001.png", "0002.bmp"}},
      {"remove the last and one past the end",
       [](RenameList& l) {
         // Position 9 lies outside the four entries and is ignored, while position 3 is still
         // removed.
         l.Remove({3, 9});
       },
       {"0001.jpg", "0002.png", "0003.gif"}},
      {"remove none",
       [](RenameList& l) { l.Remove({}); },
       {"0001.jpg", "0002.png", "0003.gif", "0004.bmp"}},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    RenameList list(Simple(RenameMode::kNumber));
    list.Add({MakeFile(folder, "a.jpg"), MakeFile(folder, "b.png"), MakeFile(folder, "c.gif"),
              MakeFile(folder, "d.bmp")});
    // The names are read straight after the edit, without Recompute, so each edit must renumber by
    // itself.
    c.edit(list);
    std::vector<std::string> names;
    for (const RenameEntry& entry : list.entries()) names.push_back(entry.new_name);
    EXPECT_EQ(names, c.expected) << c.what;
  }
}

TEST(FileNameRules, Sanitising) {
  // A colon becomes a dash, angle brackets become round ones, and the other forbidden characters
  // become a space each. Text outside ASCII passes unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"2008:05:01 12:34", "2008-05-01 12-34"},
      {"<a>", "(a)"},
      {"a\\b|c\"d/e;f", "a b c d e f"},
      {"照片_01.JPG", "照片_01.JPG"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(SanitiseFileName(name), expected) << name;
}

TEST(FileNameRules, UsableNames) {
  // A name may have 255 bytes but not 256, and needs something before its extension: ".png" is
  // refused, "..png" is accepted. The last case states its length of 3, because a string built
  // from the literal alone would end at the NUL and be just "a".
  const std::pair<std::string, bool> cases[] = {
      {"a.jpg", true},
      {"..png", true},
      {"a", true},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false},
      {"", false},
      {".", false},
      {"..", false},
      {".png", false},
      {"a/b.jpg", false},
      {std::string("a\0b", 3), false},
  };
  // The length is printed too, since it is what separates the two long names.
  for (const auto& [name, usable] : cases)
    EXPECT_EQ(IsUsableFileName(name), usable) << name.size() << " " << name;
}

}  // namespace
}  // namespace zelu
