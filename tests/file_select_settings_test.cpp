/*
 * Checks how the file selection settings travel between the struct and the [Zelu] section of an
 * ini file. Read and Write work on an IniFile in memory, while Load and Store take a path and go
 * through the disk. The last test covers StoredRootKind, which turns the open tree's top and
 * folder into the number kept as root_kind.
 */
#include "engine/startup/file_select_settings.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelu {
namespace {

TEST(FileSelectSettings, DefaultsAndKeys) {
  const FileSelectSettings defaults = FileSelectSettings::Read(IniFile());
  EXPECT_EQ(defaults.root_kind, 0);
  EXPECT_EQ(defaults.folder, "");
  EXPECT_EQ(defaults.view, 0);
  EXPECT_EQ(defaults.left_width, 210);

  IniFile ini;
  // The braces fill root_kind, folder, view and left_width in that order. The fallbacks of -1
  // below differ from the written values, so a missing key shows up.
  FileSelectSettings{5, "/home/li/图片", 4, 260}.Write(ini);
  EXPECT_EQ(ini.ReadInteger("Zelu", "SelFileType", -1), 5);
  EXPECT_EQ(ini.ReadString("Zelu", "SelFileFolder", ""), "/home/li/图片");
  EXPECT_EQ(ini.ReadInteger("Zelu", "SelFileView", -1), 4);
  EXPECT_EQ(ini.ReadInteger("Zelu", "SelFileLeft", -1), 260);
}

TEST(FileSelectSettings, StoreKeepsTheRestOfTheFile) {
  test::ScratchFolder scratch;
  const std::string path = scratch.File("Korsoft.ini");
  EXPECT_EQ(FileSelectSettings::Load(path).left_width, 210);  // no file yet
  test::WriteBytes(path, "[Zelu]\nAlbumFolder=/a\nSelFileView=5\n[Other]\nx=1\n");
  EXPECT_EQ(FileSelectSettings::Load(path).view, 5);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  ASSERT_TRUE((FileSelectSettings{2, "/mnt", 0, 300}.Store(path)));
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadString("Zelu", "AlbumFolder", ""), "/a");
  EXPECT_EQ(ini.ReadString("Other", "x", ""), "1");
  const FileSelectSettings stored = FileSelectSettings::Load(path);
  EXPECT_EQ(stored.root_kind, 2);
  EXPECT_EQ(stored.folder, "/mnt");
  // The file held 5 before, so a view of 0 has to be written out even though it equals the
  // default.
  EXPECT_EQ(stored.view, 0);
  EXPECT_EQ(stored.left_width, 300);
}

TEST(FileSelectSettings, AFileThatCannotBeReadIsNotWrittenOver) {
  test::ScratchFolder scratch;
  const std::string path = scratch.File("Korsoft.ini");
  // Neither UTF-8 nor GB18030.
  const std::string bytes = "[Zelu]\nSelFileLeft=400\nAlbumFolder=/logo\x80\n";
  test::WriteBytes(path, bytes);
  // The width of 400 stands before the bad byte, yet the default comes back: an undecodable file
  // is rejected whole.
  EXPECT_EQ(FileSelectSettings::Load(path).left_width, 210);
  EXPECT_FALSE((FileSelectSettings{1, "/x", 0, 100}.Store(path)));
  EXPECT_EQ(test::ReadBytes(path), bytes);
}

TEST(FileSelectSettings, RootKindOnClose) {
  RegistrySettings folders;
  folders.album_folder = "/p/album";
  folders.capture_folder = "/p/capture";
  folders.icon_folder = "/p/icons/";
  folders.import_folder = "/p/import";
  struct Case {
    TreeTop top;
    const char* folder;
    int kind;
  } const cases[] = {
      {TreeTop::kDesktop, "", 1},
      {TreeTop::kDrives, "", 2},
      {TreeTop::kNetwork, "", 3},
      {TreeTop::kFolder, "/p/album", 4},
      {TreeTop::kFolder, "/p/capture", 5},
      {TreeTop::kFolder, "/p/capture/", 5},
      {TreeTop::kFolder, "/p/icons", 6},
      {TreeTop::kFolder, "/p/import", 7},
      {TreeTop::kFolder, "/p/Capture", 4},  // names differ by case on this system
      {TreeTop::kFolder, "/p/elsewhere", 4},
  };
  // A trailing slash on either side does not matter, and a folder that matches none of the four
  // gives 4, as the album folder does.
  for (const Case& c : cases)
    EXPECT_EQ(StoredRootKind(c.top, c.folder, folders), c.kind) << c.folder;
}

}  // namespace
}  // namespace zelu
