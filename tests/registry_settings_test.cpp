/*
 * Checks how INI text turns into settings: the thumbnail box, the four picture folders and the
 * thumbnail cache folder. The tests walk tables of texts through ReadText, which parses a text and
 * reads it with a fixed pictures folder, so the default folders are expected below that one.
 */
#include "engine/startup/registry_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zelu {
namespace {

// A text that does not parse fails the test but does not end it; the settings are still read.
RegistrySettings ReadText(const std::string& text) {
  IniFile ini;
  EXPECT_TRUE(ini.Parse(text));
  return RegistrySettings::Read(ini, "/home/li/Pictures");
}

TEST(RegistrySettings, ThumbnailSizes) {
  // Sizes 0 to 3 choose a box. A missing, negative, too large or non-numeric value gives the box
  // of size 1, 96 x 80.
  struct Case {
    const char* text;
    ThumbnailBox expected;
  } const cases[] = {
      {"", {96, 80}},
      {"[Zelu]\nViewThumbSize=0\n", {80, 68}},
      {"[Zelu]\nViewThumbSize=1\n", {96, 80}},
      {"[Zelu]\nViewThumbSize=2\n", {120, 100}},
      {"[Zelu]\nViewThumbSize=3\n", {160, 120}},
      {"[Zelu]\nViewThumbSize=4\n", {96, 80}},
      {"[Zelu]\nViewThumbSize=7\n", {96, 80}},
      {"[Zelu]\nViewThumbSize=-1\n", {96, 80}},
      {"[Zelu]\nViewThumbSize=big\n", {96, 80}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.text).thumbnail_size, c.expected) << c.text;
}

TEST(RegistrySettings, PictureFolders) {
  const std::string base = "/home/li/Pictures/";
  // In the last row an empty icon folder counts as not set. The defaults stay below the pictures
  // folder even when the album is moved to /a.
  struct Case {
    const char* text;
    std::string album, capture, icon, import;
  } const cases[] = {
      {"", base + "我的相册", base + "屏幕捕捉", base + "图标提取", base + "图像导入"},
      // Without an album the other three are not read.
      {"[Zelu]\nCaptureFolder=/c\nIconGetFolder=/i\nImportFolder=/m\n", base + "我的相册",
       base + "屏幕捕捉", base + "图标提取", base + "图像导入"},
      {"[Zelu]\nAlbumFolder=/a\nCaptureFolder=/c\nIconGetFolder=/i\nImportFolder=/m\n", "/a", "/c",
       "/i", "/m"},
      {"[Zelu]\nAlbumFolder=/a\nIconGetFolder=\n", "/a", base + "屏幕捕捉", base + "图标提取",
       base + "图像导入"},
  };
  for (const Case& c : cases) {
    const RegistrySettings s = ReadText(c.text);
    EXPECT_EQ(s.album_folder, c.album) << c.text;
    EXPECT_EQ(s.capture_folder, c.capture) << c.text;
    EXPECT_EQ(s.icon_folder, c.icon) << c.text;
    EXPECT_EQ(s.import_folder, c.import) << c.text;
  }
  // No pictures folder: no default places either.
  EXPECT_EQ(RegistrySettings::Read(IniFile(), "").album_folder, "");
}

TEST(RegistrySettings, ThumbnailCacheFolder) {
  // dbCache goes before the cache folder of the settings, and the same two levels are added to
  // either. With neither the result is empty, not a path that starts at the root.
  struct Case {
    const char* text;
    const char* settings_cache;
    const char* expected;
  } const cases[] = {
      {"", "/home/li/.cache/zelu", "/home/li/.cache/zelu/ZeluCache/Folder"},
      {"[Zelu]\ndbCache=/var/thumbs\n", "/home/li/.cache/zelu", "/var/thumbs/ZeluCache/Folder"},
      {"[Zelu]\ndbCache=/var/thumbs\n", "", "/var/thumbs/ZeluCache/Folder"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const SettingsFolder settings("/home/li/.config/zelu", c.settings_cache);
    EXPECT_EQ(ReadText(c.text).ThumbnailCacheFolder(settings), c.expected)
        << c.text << " " << c.settings_cache;
  }
}

}  // namespace
}  // namespace zelu
