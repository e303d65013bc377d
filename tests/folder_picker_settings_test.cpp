/*
 * Round-trips the folder picker's last folder through the LastSel key of [SelPath], with an empty
 * string when the key is absent.
 */
#include "engine/startup/folder_picker_settings.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(FolderPickerSettings, LastFolderInSelPath) {
  IniFile ini;
  EXPECT_EQ(FolderPickerSettings::Read(ini).last_folder, "");
  FolderPickerSettings{"/home/li/旅行"}.Write(ini);
  EXPECT_EQ(ini.ReadString("SelPath", "LastSel", ""), "/home/li/旅行");
  EXPECT_EQ(FolderPickerSettings::Read(ini).last_folder, "/home/li/旅行");
}

}  // namespace
}  // namespace zelu
