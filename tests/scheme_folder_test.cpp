/*
 * Checks the folder that holds scheme files, from listing and naming to choosing the starting list
 * and installing the shipped schemes. Entries carry a suffix that tells system schemes (.qpbat)
 * from user schemes (.qpbatu), and the path functions turn such an entry back into a file. Each
 * test works in its own scratch folder; the shipped schemes are only read from the source tree.
 */
#include "engine/schemes/scheme_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/schemes/action_list.h"
#include "engine/schemes/system_schemes.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// One valid action line, used as file content wherever a test cares about names rather than about
// the actions.
constexpr char kLine[] = "1/自动锐化/31/t=31\r\n";
// The system schemes as they ship (schemes/ in the source tree).
constexpr char kShippedSchemes[] = ZELU_SYSTEM_SCHEMES_DIR;

// The files are written out of order, b before a, so the expected lists also prove the sorting. A
// text file and a directory with a scheme's extension must both stay out.
TEST(SchemeFolder, MenuListsSystemThenUserWithinFifteenEntries) {
  test::ScratchFolder dir;
  const std::string folder = dir.path().string();
  test::WriteBytes(dir.File("b.qpbat"), kLine);
  test::WriteBytes(dir.File("a.qpbat"), kLine);
  test::WriteBytes(dir.File("上次处理方案.qpbat"), kLine);  // never listed
  test::WriteBytes(dir.File("上次处理方案.qpbath"), kLine);
  test::WriteBytes(dir.File("mine.qpbatu"), kLine);
  test::WriteBytes(dir.File("notes.txt"), kLine);
  fs::create_directory(dir.File("folder.qpbat"));
  EXPECT_EQ(SchemeMenuEntries(folder),
            (std::vector<std::string>{"a/系统", "b/系统", "-", "mine/用户"}));
  // The full list has the same entries as the menu, without the separator and without the limit of
  // fifteen.
  EXPECT_EQ(SchemeListEntries(folder), (std::vector<std::string>{"a/系统", "b/系统", "mine/用户"}));

  for (int i = 0; i < 18; ++i)
    test::WriteBytes(dir.File("s" + std::to_string(100 + i) + ".qpbat"), kLine);
  // 20 system and 1 user scheme: the first 15 system schemes, no separator, no user scheme.
  const std::vector<std::string> menu = SchemeMenuEntries(folder);
  // a and b take two places, which leaves thirteen for s100 to s112.
  ASSERT_EQ(menu.size(), 15u);
  EXPECT_EQ(menu.front(), "a/系统");
  EXPECT_EQ(menu.back(), "s112/系统");
  EXPECT_EQ(SchemeListEntries(folder).size(), 21u);
}

TEST(SchemeFolder, EntriesNamesAndPaths) {
  test::ScratchFolder dir;
  const std::string folder = dir.path().string();
  test::WriteBytes(dir.File("both.qpbat"), kLine);
  test::WriteBytes(dir.File("both.qpbatu"), kLine);
  test::WriteBytes(dir.File("mine.qpbatu"), kLine);
  // No file named x exists in the folder: SchemeEntryPath only builds a path, whereas
  // FindSchemeFile below gives a path only for a file that is there. An unknown suffix is treated
  // like the system one.
  EXPECT_EQ(SchemeEntryPath(folder, "x/用户"), dir.File("x.qpbatu"));
  EXPECT_EQ(SchemeEntryPath(folder, "x/系统"), dir.File("x.qpbat"));
  EXPECT_EQ(SchemeEntryPath(folder, "x/其他"), dir.File("x.qpbat"));
  EXPECT_EQ(FindSchemeFile(folder, "both/用户"), dir.File("both.qpbatu"));
  EXPECT_EQ(FindSchemeFile(folder, "both"), dir.File("both.qpbat"));  // the system one first
  EXPECT_EQ(FindSchemeFile(folder, "mine"), dir.File("mine.qpbatu"));
  // A suffix fixes the kind of scheme, so the user file of the same name is no substitute. Only a
  // bare name is looked up among both kinds.
  EXPECT_EQ(FindSchemeFile(folder, "mine/系统"), std::nullopt);
  EXPECT_EQ(FindSchemeFile(folder, "none"), std::nullopt);
  // Blanks around the name are dropped before the path is built, and a name of blanks alone gives
  // no path.
  EXPECT_EQ(UserSchemePath(folder, "  周末  "), dir.File("周末.qpbatu"));
  EXPECT_EQ(UserSchemePath(folder, "   "), std::nullopt);
  // A name containing a slash is refused, so a user scheme cannot end up outside the folder or in
  // a subfolder of it.
  EXPECT_EQ(UserSchemePath(folder, "../outside"), std::nullopt);
  EXPECT_EQ(UserSchemePath(folder, "a/b"), std::nullopt);
}

TEST(SchemeFolder, UserSchemeRoundTrip) {
  test::ScratchFolder dir;
  const std::string folder = dir.path().string();
  ActionList list;
  list.Add("缩放", 1, "长边800$#,t=1,Size=0,px=800/0");
  list.Add("转换格式", 2, "PNG$#,t=2,Type=3");
  list.Add("旋转", 3, "180°$#,t=3,Type=1,UnLoss=0");
  list.Add("限制JPEG文件大小", 7, "200KB$#,t=7,LimitSize=200,LimitQty=70");
  // One action is left unticked so that the round trip has to carry both tick states.
  list.SetTicked(0, false);
  const std::optional<std::string> path = UserSchemePath(folder, "网店");
  ASSERT_TRUE(path);
  ASSERT_TRUE(SaveSchemeFile(*path, list.actions()));
  ASSERT_EQ(SchemeListEntries(folder), std::vector<std::string>{"网店/用户"});

  ActionList chosen;
  // Goes through the list entry, as a user's choice would, instead of reusing the path that was
  // saved to. Loading must also leave the list marked as unchanged.
  chosen.Load(LoadSchemeFile(SchemeEntryPath(folder, "网店/用户")));
  EXPECT_EQ(chosen.actions(), list.actions());
  EXPECT_FALSE(chosen.changed());
}

TEST(SchemeFolder, StartsFromTheLastListOrTheDefaultScheme) {
  test::ScratchFolder dir;
  const std::string folder = dir.path().string();
  // With neither a last list nor a default scheme in the folder, the start is an empty list and
  // not an error.
  EXPECT_TRUE(LoadStartingActions(folder).empty());
  ASSERT_TRUE(InstallSystemSchemes(kShippedSchemes, folder));
  const std::vector<SchemeAction> defaults = LoadStartingActions(folder);
  ASSERT_FALSE(defaults.empty());
  EXPECT_EQ(defaults, LoadSchemeFile(dir.File("缺省方案.qpbat")));
  const std::vector<SchemeAction> last = {{true, "自动锐化", "31", "t=31"}};
  ASSERT_TRUE(SaveLastActions(folder, last));
  EXPECT_TRUE(fs::exists(dir.File("上次处理方案.qpbath")));
  // The default scheme is still installed at this point, so this shows that the last list takes
  // precedence over it.
  EXPECT_EQ(LoadStartingActions(folder), last);
}

TEST(SystemSchemes, InstalledWhenMissingAndNeverOverwritten) {
  test::ScratchFolder dir;
  const std::string folder = dir.File("Batch");
  // Nothing has created the Batch folder yet; installing has to do that as well.
  ASSERT_TRUE(InstallSystemSchemes(kShippedSchemes, folder));
  std::vector<std::string> names;
  for (const fs::directory_entry& shipped : fs::directory_iterator(kShippedSchemes)) {
    const std::string name = shipped.path().filename().string();
    names.push_back(name);
    const std::string bytes = test::ReadBytes(shipped.path().string());
    EXPECT_EQ(test::ReadBytes((fs::path(folder) / name).string()), bytes);
    // Every shipped line is a whole action.
    const std::vector<SchemeAction> actions = ParseSchemeLines(bytes);
    EXPECT_FALSE(actions.empty()) << name;
    // The parser silently drops lines it cannot use, so a broken shipped line would show up only
    // as a smaller count. The comparison also requires every line, the last included, to end in a
    // newline, and allows no blank lines.
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
    EXPECT_EQ(actions.size(), static_cast<std::size_t>(lines)) << name;
  }
  // One scheme is kept and changed below while the others are deleted, so at least two are needed
  // for both halves of the check.
  ASSERT_GE(names.size(), 2u);
  EXPECT_NE(std::find(names.begin(), names.end(), "缺省方案.qpbat"), names.end());

  // A changed default stays; a deleted scheme comes back.
  const std::string changed = (fs::path(folder) / "缺省方案.qpbat").string();
  test::WriteBytes(changed, kLine);
  for (const std::string& name : names)
    if (name != "缺省方案.qpbat") fs::remove(fs::path(folder) / name);
  ASSERT_TRUE(InstallSystemSchemes(kShippedSchemes, folder));
  EXPECT_EQ(test::ReadBytes(changed), kLine);
  for (const std::string& name : names)
    EXPECT_TRUE(fs::exists(fs::path(folder) / name)) << name;
}

TEST(SystemSchemes, OnlySchemeFilesAreInstalled) {
  test::ScratchFolder dir;
  // Also creates the shipped folder that the files below are written into. The directory sub.qpbat
  // has the right extension but is no file, so it must not be installed.
  fs::create_directories(dir.File("shipped/sub.qpbat"));
  test::WriteBytes(dir.File("shipped/a.qpbat"), kLine);
  test::WriteBytes(dir.File("shipped/mine.qpbatu"), kLine);
  test::WriteBytes(dir.File("shipped/README"), kLine);
  ASSERT_TRUE(InstallSystemSchemes(dir.File("shipped"), dir.File("Batch")));
  std::vector<std::string> installed;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.File("Batch")))
    installed.push_back(entry.path().filename().string());
  EXPECT_EQ(installed, std::vector<std::string>{"a.qpbat"});
  // A source folder that does not exist is reported as a failure, unlike a source that merely
  // contains other files.
  EXPECT_FALSE(InstallSystemSchemes(dir.File("none"), dir.File("Batch")));
}

TEST(SystemSchemes, FoundInTheInstalledLayoutOrBesideTheProgram) {
  test::ScratchFolder dir;
  // Installed: <prefix>/bin/zelu-batch and <prefix>/share/zelu-batch/schemes.
  fs::create_directories(dir.File("usr/bin"));
  fs::create_directories(dir.File("usr/share/zelu-batch/schemes"));
  // The installed schemes are looked for relative to the program's folder: from usr/bin one level
  // up, then down into share.
  EXPECT_EQ(SystemSchemeSource(dir.File("usr/bin")), dir.File("usr/share/zelu-batch/schemes"));
  // A build folder: the schemes beside the program.
  fs::create_directories(dir.File("build/cli/schemes"));
  EXPECT_EQ(SystemSchemeSource(dir.File("build/cli")), dir.File("build/cli/schemes"));
  // The installed folder wins when both are there.
  fs::create_directories(dir.File("usr/bin/schemes"));
  EXPECT_EQ(SystemSchemeSource(dir.File("usr/bin")), dir.File("usr/share/zelu-batch/schemes"));
  // Neither, or no known program folder.
  fs::create_directories(dir.File("bare/bin"));
  // An empty string, not an error, tells the caller that no scheme folder was found.
  EXPECT_EQ(SystemSchemeSource(dir.File("bare/bin")), "");
  EXPECT_EQ(SystemSchemeSource(""), "");
}

}  // namespace
}  // namespace zelu
