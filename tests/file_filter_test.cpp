#include "engine/formats/file_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace zelu {
namespace {

TEST(ListingFilter, EntriesInTheirOrder) {
  const ListingFilter all(1);
  const std::vector<FilterEntry>& entries = all.entries();
  ASSERT_EQ(entries.size(), 45u);
  EXPECT_EQ(entries[0], (FilterEntry{"所有图片", "*.*"}));
  EXPECT_EQ(entries[2], (FilterEntry{"JPEG图形(*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.thm)",
                                     "*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.thm"}));
  EXPECT_EQ(entries[12], (FilterEntry{"Protable Pixmap(*.ppm)", "*.ppm"}));
  EXPECT_EQ(entries[14], (FilterEntry{"SGI Wavefron(*.rla;*.rpf)", "*.rla;*.rpf"}));
  EXPECT_EQ(entries[18], (FilterEntry{"Autodesk图形(*.cel; *.pic)", "*.cel;*.pic"}));
  EXPECT_EQ(entries[25], (FilterEntry{"Flash(*.swf)", "*.swf"}));
  EXPECT_EQ(entries[40], (FilterEntry{"其它RAW格式(*.raw;*.dng;*.mos;*.fff;*.cs1)",
                                      "*.raw;*.dng;*.mos;*.fff;*.cs1"}));
  // The formats of today come after the RAW entries.
  EXPECT_EQ(entries[41], (FilterEntry{"HEIF 图片(*.heic;*.heif;*.hif)", "*.heic;*.heif;*.hif"}));
  EXPECT_EQ(entries[44], (FilterEntry{"JPEG XL 图片(*.jxl)", "*.jxl"}));
  for (const FilterEntry& entry : entries)
    EXPECT_TRUE(std::none_of(entry.patterns.begin(), entry.patterns.end(), [](char c) {
      return std::isupper(static_cast<unsigned char>(c));
    })) << entry.patterns;
}

TEST(ListingFilter, PicturesOnlyDropTheFlashEntry) {
  const std::vector<FilterEntry> with_flash = ListingFilter(1).entries();
  const std::vector<FilterEntry> pictures = ListingFilter(2).entries();
  ASSERT_EQ(pictures.size(), 44u);
  EXPECT_EQ(pictures[24], with_flash[24]);
  EXPECT_EQ(pictures[25], (FilterEntry{"Canon RAW(*.cr2;*.crw)", "*.cr2;*.crw"}));
  EXPECT_EQ(pictures.back(), with_flash.back());
  EXPECT_EQ(ListingFilter(0).entries().size(), 45u);
}

TEST(ListingFilter, WhatIsListed) {
  // Entries: 0 all, 2 JPEG, 9 PNG, 25 Flash and 34 Panasonic RAW (33 without Flash).
  struct Case {
    int kind;
    const char* path;
    bool folder;
    std::size_t entry;
    bool listed;
  } const cases[] = {
      {1, "/p/a.jpg", false, 0, true},
      {1, "/p/A.JPG", false, 2, true},
      {1, "/p/a.jpg", true, 0, false},  // a folder, whatever its name
      {0, "/p/folder", true, 0, false},
      {1, "/p/a.swf", false, 0, true},  // Flash with pictures and movies
      {1, "/p/a.swf", false, 25, true},
      {2, "/p/a.swf", false, 0, false},  // not with pictures only
      {1, "/p/a.txt", false, 0, false},
      {2, "/p/a.txt", false, 0, false},
      {0, "/p/a.txt", false, 0, true},  // any other kind lists every file
      {1, "/p/a.png", false, 2, false},
      {1, "/p/a.png", false, 9, true},
      {2, "/p/a.rw2", false, 33, true},  // one up without the Flash entry
      {2, "/p/a.jpe", false, 2, true},
      {0, "/p/a.jp", false, 2, true},  // ".jp" is part of "*.jpg;..."
      {0, "/p/a.jp", false, 9, false},
      {1, "/p/a.jp", false, 2, false},  // not a picture by its type
      {0, "/p/README", false, 0, true},
      {0, "/p/README", false, 2, false},  // no extension, no entry but the first
      {0, "/p.d/README", false, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListingFilter(c.kind).Lists(c.path, c.folder, c.entry), c.listed)
        << c.kind << " " << c.path << " " << c.folder << " " << c.entry;
  }
}

}  // namespace
}  // namespace zelu
