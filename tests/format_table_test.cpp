/*
 * Checks the table of formats, looked up by type code or by extension, and which rows can write.
 * Both lookups fall back to the not-a-picture row, so a caller gets a usable row for unknown
 * input.
 */
#include "engine/formats/format_table.h"

#include <gtest/gtest.h>

#include <set>

namespace zelu {
namespace {

TEST(FormatTable, EveryCodeFindsItsRowAndOthersTheNotPictureRow) {
  // The range runs past both ends, so -1, 33, 34 and the gap at 26 exercise the fallback.
  for (int code = -1; code <= 34; ++code) {
    const bool listed = code >= 0 && code <= 32 && code != 26;
    EXPECT_EQ(FormatOf(code).code, listed ? code : kTypeNotPicture) << code;
  }
}

TEST(FormatTable, ExtensionsMatchWholeEntriesOnly) {
  const struct {
    const char* extension;
    int code;
  } cases[] =
      {
          {".bmp", 0},   {".rle", 0},   {".jpeg", 2},  {".thm", 2},   {".cs1", 12},
          {".nef", 12},  {".rgb", 16},  {".rgba", 16}, {".bw", 16},   {".swf", 27},
          {".heic", 29}, {".hif", 29},  {".avif", 30}, {".webp", 31}, {".jxl", 32},
          {"", 28},      {".", 28},     {".bm", 28},   {".ra", 28},   {".jpg .jpeg", 28},
          {"bmp", 28},   {".bmp ", 28}, {".BMP", 28},  // callers lower-case first
      };
  // Parts of an entry, two entries joined by a space and a missing dot must all miss.
  for (const auto& c : cases)
    EXPECT_EQ(FormatWithExtension(c.extension).code, c.code) << c.extension;
}

TEST(FormatTable, WriterServesTheWritableTypesAndThreeConversionOutputs) {
  // Codes 9, 10 and 11 are the difference between the sets: they have an encoder but are not
  // marked writable.
  const std::set<int> encoded = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 23, 24, 25};
  const std::set<int> writable = {0, 1, 2, 3, 4, 5, 6, 8, 23, 24, 25};
  for (int code = 0; code <= 28; ++code) {
    EXPECT_EQ(FormatOf(code).encoder != nullptr, encoded.contains(code)) << code;
    EXPECT_EQ(FormatOf(code).writable, writable.contains(code)) << code;
  }
}

}  // namespace
}  // namespace zelu
