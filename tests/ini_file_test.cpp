#include "engine/core/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace zelu {
namespace {

TEST(IniFile, ReadsWithWindowsSemantics) {
  IniFile ini;
  ini.Parse(
      "; leading comment\r\n"
      "[Batch]\r\n"
      "SaveTo = /home/u/out \r\n"
      "SaveQuality=3\r\n"
      "KeepUpdTime=0\r\n"
      "SaveExif=2\r\n"
      "Bad=12x\r\n"
      "Hex=$10\r\n"
      "Quoted=\"a b\"\r\n"
      "[batch]\r\n"
      "SaveQuality=4\r\n");
  EXPECT_EQ(ini.ReadString("BATCH", "saveto", "x"), "/home/u/out");
  EXPECT_EQ(ini.ReadInteger("Batch", "SaveQuality", 0), 3);  // first section of that name
  EXPECT_EQ(ini.ReadInteger("Batch", "Bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Batch", "Missing", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Batch", "Hex", 0), 16);
  EXPECT_FALSE(ini.ReadBool("Batch", "KeepUpdTime", true));
  EXPECT_TRUE(ini.ReadBool("Batch", "SaveExif", false));
  EXPECT_TRUE(ini.ReadBool("Batch", "Bad", true));
  EXPECT_FALSE(ini.ReadBool("Batch", "Bad", false));
  EXPECT_EQ(ini.ReadString("Batch", "Quoted", ""), "\"a b\"");
  EXPECT_EQ(ini.ReadString("Nowhere", "x", "dflt"), "dflt");
}

TEST(IniFile, RewriteKeepsUnknownSectionsKeysAndOrder) {
  test::ScratchFolder dir;
  const std::string path = dir.File("Zelu2.ini");
  test::WriteBytes(path,
                   "; kept\n[Other]\nFuture=1\n\n[BatCompress]\nSize=0\nUnknown=keep me\n\n"
                   "[Batch]\nSaveTo=\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  ini.WriteInteger("batcompress", "SIZE", 2);
  ini.WriteString("BatCompress", "px", "800/0");
  ini.WriteBool("Batch", "KeepUpdTime", true);
  ini.WriteBool("New", "Flag", false);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(test::ReadBytes(path),
            "; kept\n[Other]\nFuture=1\n\n[BatCompress]\nSize=2\nUnknown=keep me\npx=800/0\n\n"
            "[Batch]\nSaveTo=\nKeepUpdTime=1\n[New]\nFlag=0\n");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(IniFile, ReadsGb18030AndWritesUtf8) {
  test::ScratchFolder dir;
  const std::string path = dir.File("old.ini");
  // "[BatRename]\nLast=批量处理\n" as the Chinese code page stores it.
  test::WriteBytes(path, "[BatRename]\r\nLast=\xC5\xFA\xC1\xBF\xB4\xA6\xC0\xED\r\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadString("BatRename", "Last", ""), "批量处理");
  ini.WriteString("BatRename", "Next", "缺省方案");
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(test::ReadBytes(path), "[BatRename]\nLast=批量处理\nNext=缺省方案\n");
}

TEST(IniFile, ReadsUtf8WithByteOrderMark) {
  IniFile ini;
  ini.Parse("\xEF\xBB\xBF[A]\nk=批量\n");
  EXPECT_EQ(ini.ReadString("A", "k", ""), "批量");
}

TEST(IniFile, MissingFileIsEmptyAndSaveIntoMissingFolderFails) {
  test::ScratchFolder dir;
  IniFile missing(dir.File("none.ini"));
  EXPECT_TRUE(missing.Load());
  EXPECT_EQ(missing.ReadInteger("Batch", "SaveQuality", 3), 3);

  IniFile nowhere(dir.File("no-such-folder/Zelu2.ini"));
  nowhere.WriteInteger("Batch", "SaveQuality", 4);
  EXPECT_FALSE(nowhere.Save());
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-folder")));
}

TEST(IniFile, RewriteKeepsTheFileMode) {
  test::ScratchFolder dir;
  const std::string path = dir.File("Zelu2.ini");
  test::WriteBytes(path, "[Batch]\nSaveQuality=3\n");
  std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0640));
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  ini.WriteInteger("Batch", "SaveQuality", 4);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(test::ReadBytes(path), "[Batch]\nSaveQuality=4\n");
  EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(path).permissions()), 0640u);
}

TEST(IniFile, ListsSectionsAndKeysAndErases) {
  IniFile ini;
  ini.Parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ini.KeyNames("a"), (std::vector<std::string>{"x", "y"}));
  ini.DeleteKey("A", "X");
  EXPECT_FALSE(ini.HasKey("A", "x"));
  ini.EraseSection("b");
  EXPECT_FALSE(ini.HasSection("B"));
  EXPECT_EQ(ini.ToText(), "[A]\ny=2\n");
}

}  // namespace
}  // namespace zelu
