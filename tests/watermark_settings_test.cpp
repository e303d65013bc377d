// Section "BatchStamp": every key's default, stored values as the dialog reads them, the
// transparent colour never kept, and the selected stamp held to the list.
#include "engine/operations/watermark/watermark_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zelu {
namespace {

// Writing out what was read from an empty IniFile turns each default into its stored text, so
// reading and writing are checked in one pass.
TEST(WatermarkSettings, AnEmptySectionReadsAsTheDefaults) {
  IniFile written;
  WatermarkSettings::Read(IniFile()).Write(written);
  const struct {
    const char* key;
    const char* text;
  } defaults[] = {
      {"Advance", "0"},      {"StampFile", "-1"},   {"TextPosition", "8"},     {"OffsetX", "0"},
      {"OffsetY", "0"},      {"Transparency", "0"}, {"CalTransparency", "50"}, {"Rotate", "0"},
      {"RotateDegree", "0"}, {"TurnHV", "0"},       {"TurnHVSel", "0"},        {"LayerMode", "0"},
      {"Size", "100"},       {"Shadow", "0"},       {"ShadowClr", "clBlack"},  {"ShadowX", "5"},
      {"ShadowY", "5"},
  };
  // The fallback "(missing)" equals no expected text, so a key that Write leaves out fails here
  // instead of passing as a default.
  for (const auto& d : defaults)
    EXPECT_EQ(written.ReadString("BatchStamp", d.key, "(missing)"), d.text) << d.key;
  // With every listed key found above, an equal count means Write stores no further key. A newly
  // stored key needs its own row in the table.
  EXPECT_EQ(written.KeyNames("BatchStamp").size(), std::size(defaults));
}

TEST(WatermarkSettings, StoredValuesReadAndWriteBackWithoutTheTransparentColour) {
  IniFile ini;
  ASSERT_TRUE(
      ini.Parse("[BatchStamp]\nAdvance=1\nStampFile=3\nTextPosition=0\nOffsetX=12\nOffsetY=-7\n"
                "Transparency=1\nCalTransparency=35\nRotate=1\nRotateDegree=-45\nTurnHV=1\n"
                "TurnHVSel=1\nLayerMode=22\nSize=450\nShadow=1\nShadowClr=$00102030\n"
                "ShadowX=-9\nShadowY=11\n"));
  // The two key colour fields are left out on purpose: they keep their member defaults, and the
  // comparisons below hold them to that.
  const WatermarkSettings expected{
      .advanced = true,
      .stamp_index = 3,
      .attributes = {.size_percent = 450, .position = 0, .offset_x = 12, .offset_y = -7},
      .effects = {.mode = 22,
                  .transparency_on = true,
                  .transparency = 35,
                  .rotate_on = true,
                  .rotation = -45,
                  .flip_on = true,
                  .flip_kind = 1,
                  .shadow_on = true,
                  .shadow_x = -9,
                  .shadow_y = 11,
                  .shadow_colour = 0x102030}};
  const WatermarkSettings read = WatermarkSettings::Read(ini);
  EXPECT_EQ(read, expected);

  // Only the key colour differs from what was read, so the written section has to read back equal
  // to the settings without it.
  WatermarkSettings keyed = read;
  keyed.effects.key_on = true;
  keyed.effects.key_colour = 0x00FF00;
  IniFile written;
  keyed.Write(written);
  EXPECT_EQ(written.ReadString("BatchStamp", "ShadowClr", ""), "$00102030");
  // Read back, the transparent colour is white and off again.
  EXPECT_EQ(WatermarkSettings::Read(written), expected);
}

// An index below 0 selects the first stamp and one past the end the last: 5 in a list of 3 gives
// 2. An empty list gives -1 whatever was stored, so callers must expect an index that selects
// nothing.
TEST(WatermarkSettings, SelectedStampIsHeldToTheList) {
  const struct {
    int stored;
    std::size_t list_size;
    int selected;
  } cases[] = {
      {-1, 3, 0}, {1, 3, 1}, {2, 3, 2}, {5, 3, 2}, {-4, 3, 0}, {-1, 0, -1}, {2, 0, -1},
  };
  for (const auto& c : cases) {
    WatermarkSettings settings;
    settings.stamp_index = c.stored;
    EXPECT_EQ(settings.StampIndexIn(c.list_size), c.selected) << c.stored << " of " << c.list_size;
  }
}

}  // namespace
}  // namespace zelu
