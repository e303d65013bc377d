/*
 * Checks how the settings folder is chosen from the possible sources, and which paths are derived
 * from it. The sources are plain fields filled in by the tests, so the results do not depend on
 * the environment of the machine. The resolution test adds one stronger source at a time and
 * leaves the weaker ones set, which proves the precedence.
 */
#include "engine/core/settings_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace zelu {
namespace {

TEST(SettingsFolder, ResolutionOrder) {
  test::ScratchFolder dir;
  const std::string program = dir.File("prog");
  std::filesystem::create_directories(program);
  SettingsSources sources;
  sources.program_folder = program;
  sources.home = dir.File("home");
  sources.xdg_cache_home = dir.File("cache");

  // Without anything else: ~/.config/zelu.
  EXPECT_EQ(SettingsFolder::Resolve(sources)->folder(), dir.File("home") + "/.config/zelu");
  EXPECT_EQ(SettingsFolder::Resolve(sources)->cache_folder(), dir.File("cache") + "/zelu");
  sources.xdg_config_home = dir.File("xdg");
  EXPECT_EQ(SettingsFolder::Resolve(sources)->folder(), dir.File("xdg") + "/zelu");

  // A portable install: the program's folder already holds the settings.
  std::filesystem::create_directories(program + "/Batch");
  // The program's folder existed before without being chosen; the Batch folder inside it is what
  // marks a portable install.
  EXPECT_EQ(SettingsFolder::Resolve(sources)->folder(), program);

  sources.zelu_home = dir.File("zh");
  EXPECT_EQ(SettingsFolder::Resolve(sources)->folder(), dir.File("zh"));
  sources.option_folder = dir.File("opt");
  EXPECT_EQ(SettingsFolder::Resolve(sources)->folder(), dir.File("opt"));
}

TEST(SettingsFolder, NeverAtTheRoot) {
  SettingsSources sources;
  // A home at the root would give a folder directly below it, so it counts as no home. A relative
  // XDG path is ignored as well, which leaves nothing to resolve.
  sources.home = "/";
  EXPECT_FALSE(SettingsFolder::Resolve(sources).has_value());
  sources.home = "";
  sources.xdg_config_home = "relative/path";
  EXPECT_FALSE(SettingsFolder::Resolve(sources).has_value());
}

TEST(SettingsSources, PicturesFolder) {
  struct Case {
    const char* xdg_pictures_dir;
    const char* home;
    const char* expected;
  } const cases[] = {
      {"/data/photos", "/home/li", "/data/photos"},
      {"", "/home/li", "/home/li/Pictures"},
      {"photos", "/home/li", "/home/li/Pictures"},
      {"/", "/", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SettingsSources sources;
    sources.xdg_pictures_dir = c.xdg_pictures_dir;
    sources.home = c.home;
    EXPECT_EQ(sources.PicturesFolder(), c.expected) << c.xdg_pictures_dir << " " << c.home;
  }
}

TEST(SettingsFolder, FilesAndCreation) {
  test::ScratchFolder dir;
  const SettingsFolder folder(dir.File("a/b"));
  // The paths are put together from the folder's name alone, before the folder exists.
  EXPECT_EQ(folder.SettingsFile(), dir.File("a/b") + "/Zelu2.ini");
  EXPECT_EQ(folder.RegistryFile(), dir.File("a/b") + "/Korsoft.ini");
  EXPECT_EQ(folder.SchemeFolder(), dir.File("a/b") + "/Batch");
  EXPECT_EQ(folder.TemplateHistoryFile(), dir.File("a/b") + "/brTemplate.qpt");
  EXPECT_EQ(folder.StampListFile(), dir.File("a/b") + "/brStamp.qpt");
  // Two levels are missing, a and b, and both have to be created.
  ASSERT_TRUE(folder.EnsureExists());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
}

}  // namespace
}  // namespace zelu
