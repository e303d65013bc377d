// The thumbnail cache file: what it gives back, when it refuses a record, how it stays
// under its cap, and use from two threads.
#include "engine/formats/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "test_support.h"

namespace zelu {
namespace {

// Fills each byte from its column, row and seed, modulo 256; x counts bytes, not pixels. Byte 2 of
// row 1 with seed 1 is 14 + 13 + 1 = 28. Seeds less than 256 apart differ in each byte, so a
// thumbnail returned for the wrong key shows.
Bitmap Pattern(int width, int height, int seed, int bits_per_pixel = 24) {
  Bitmap bitmap(width, height, bits_per_pixel);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * bitmap.bytes_per_pixel(); ++x)
      bitmap.row(y)[x] = static_cast<std::uint8_t>(x * 7 + y * 13 + seed);
  return bitmap;
}

// Size and depth are compared first, so that both rows hold the row_bytes compared below. Going
// row by row leaves out whatever padding follows the pixels.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height() ||
      a.bits_per_pixel() != b.bits_per_pixel())
    return false;
  const auto row_bytes = static_cast<std::size_t>(a.width()) * a.bytes_per_pixel();
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), row_bytes) != 0) return false;
  return true;
}

// The file size is fixed and the path need not exist: the cache is handed these values and the
// tests vary them directly.
ThumbnailKey Key(const std::string& path, std::int64_t modified_ns = 1'700'000'000'000'000'001,
                 int max_side = 96) {
  return {path, 123456, modified_ns, max_side};
}

// The layout of the header comment: the record head, the key, the size and the pixels.
std::uint64_t RecordBytes(const std::string& path, int width, int height) {
  // A 20 x 10 picture under "/a.jpg" takes 50 bytes besides its pixels and 600 for them, 650 in
  // all. The 3 stands for 24-bit pictures, so this does not fit ones with alpha. Casting the width
  // first keeps the product in 64 bits.
  return 8 + 4 + path.size() + 8 + 8 + 4 + 4 + 4 + 4 + std::uint64_t(width) * height * 3;
}

// GoogleTest builds a new fixture for each test, so each starts with its own scratch folder. The
// cache folder lies two levels below it and is not made here, which leaves its creation to the
// cache.
class ThumbnailCacheTest : public ::testing::Test {
 protected:
  std::string Folder() const { return (scratch_.path() / "ZeluCache" / "Folder").string(); }
  std::string CacheFile() const { return Folder() + "/ZeluCache.dat"; }
  // False means either a miss or a hit with other pixels; tests that need a plain miss call Lookup
  // themselves.
  bool Finds(ThumbnailCache& cache, const ThumbnailKey& key, const Bitmap& expected) {
    Bitmap found;
    return cache.Lookup(key, found) && SamePixels(found, expected);
  }

  test::ScratchFolder scratch_;
};

TEST_F(ThumbnailCacheTest, GivesBackWhatWasStoredAfterReopening) {
  const Bitmap colour = Pattern(96, 64, 1);
  const Bitmap with_alpha = Pattern(30, 80, 2, 32);
  {
    // The inner scope closes this cache before the file is inspected and opened again.
    ThumbnailCache cache(Folder());
    EXPECT_EQ(cache.file_path(), CacheFile());
    cache.Store(Key("/photos/a.jpg"), colour);
    cache.Store(Key("/photos/b.png"), with_alpha);
    EXPECT_TRUE(Finds(cache, Key("/photos/a.jpg"), colour));
  }
  EXPECT_EQ(test::ReadBytes(CacheFile()).substr(0, 4), "ZTHC");
  ThumbnailCache again(Folder());
  EXPECT_TRUE(Finds(again, Key("/photos/a.jpg"), colour));
  EXPECT_TRUE(Finds(again, Key("/photos/b.png"), with_alpha));
  Bitmap none;
  EXPECT_FALSE(again.Lookup(Key("/photos/c.jpg"), none));
  EXPECT_TRUE(none.empty());
}

TEST_F(ThumbnailCacheTest, AnotherSizeTimeOrThumbnailSizeIsAMiss) {
  ThumbnailCache cache(Folder());
  const Bitmap old_picture = Pattern(8, 8, 1);
  cache.Store(Key("/p.jpg"), old_picture);
  ThumbnailKey grown = Key("/p.jpg");
  grown.file_size += 1;
  Bitmap found;
  // Asking for the same path with another time, thumbnail size or file size does more than miss:
  // the mismatch drops the entry, so afterwards even the original key finds nothing.
  EXPECT_FALSE(cache.Lookup(Key("/p.jpg", 0, 72), found));
  EXPECT_FALSE(cache.Lookup(grown, found));
  // The stale thumbnail is gone for good, and the new one takes its place.
  EXPECT_FALSE(cache.Lookup(Key("/p.jpg"), found));
  const Bitmap new_picture = Pattern(8, 8, 2);
  cache.Store(grown, new_picture);
  EXPECT_TRUE(Finds(cache, grown, new_picture));
  ThumbnailCache reopened(Folder());
  EXPECT_TRUE(Finds(reopened, grown, new_picture));
}

TEST_F(ThumbnailCacheTest, TheKeyOfAFileFollowsItsChanges) {
  const std::string path = scratch_.File("p.jpg");
  test::WriteBytes(path, "one");
  const std::optional<ThumbnailKey> before = ThumbnailKey::Of(path, 96);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->file_size, 3);
  EXPECT_EQ(before->max_side, 96);
  test::WriteBytes(path, "three");
  // Two writes in quick succession may get the same file time, so it is moved on by 5 s, which
  // makes the difference checked below certain.
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  const std::optional<ThumbnailKey> after = ThumbnailKey::Of(path, 96);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->file_size, 5);
  EXPECT_GE(after->modified_ns - before->modified_ns, 5'000'000'000);
  EXPECT_FALSE(ThumbnailKey::Of(scratch_.File("missing.jpg"), 96));
}

TEST_F(ThumbnailCacheTest, ADamagedRecordIsAMissAndTheOthersStillServe) {
  const Bitmap a = Pattern(20, 10, 1), b = Pattern(20, 10, 2), c = Pattern(20, 10, 3);
  {
    ThumbnailCache cache(Folder());
    cache.Store(Key("/a.jpg"), a);
    cache.Store(Key("/b.jpg"), b);
    cache.Store(Key("/c.jpg"), c);
  }
  // One pixel byte of b changed, the last bytes of c cut off.
  std::string bytes = test::ReadBytes(CacheFile());
  const std::size_t b_at = bytes.find("/b.jpg");
  ASSERT_NE(b_at, std::string::npos);
  // From the start of the path: 6 bytes of path, 8 + 8 + 4 for the rest of the key and 12 before
  // the pixels, then 5 more to the sixth pixel byte. The length stays the same, so the next record
  // is still found where it was.
  bytes[b_at + 6 + 8 + 8 + 4 + 12 + 5] ^= 0x40;
  // c was stored last, so the 10 bytes come off the end of its 600 pixel bytes.
  bytes.resize(bytes.size() - 10);
  test::WriteBytes(CacheFile(), bytes);

  ThumbnailCache cache(Folder());
  Bitmap found;
  EXPECT_FALSE(cache.Lookup(Key("/b.jpg"), found));
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(cache.Lookup(Key("/c.jpg"), found));
  EXPECT_TRUE(Finds(cache, Key("/a.jpg"), a));
  // Made again, they serve from then on, also from the file.
  cache.Store(Key("/b.jpg"), b);
  cache.Store(Key("/c.jpg"), c);
  EXPECT_TRUE(Finds(cache, Key("/b.jpg"), b));
  // The first cache is still open here, so the new records must already be in the file.
  ThumbnailCache reopened(Folder());
  EXPECT_TRUE(Finds(reopened, Key("/a.jpg"), a));
  EXPECT_TRUE(Finds(reopened, Key("/b.jpg"), b));
  EXPECT_TRUE(Finds(reopened, Key("/c.jpg"), c));
}

TEST_F(ThumbnailCacheTest, ARecordLongerThanAnyThumbnailIsCutAwayUnread) {
  const Bitmap a = Pattern(20, 10, 1);
  { ThumbnailCache(Folder()).Store(Key("/a.jpg"), a); }
  const std::uint64_t whole = std::filesystem::file_size(CacheFile());
  ASSERT_EQ(whole, 8 + RecordBytes("/a.jpg", 20, 10));
  // A record whose key reads well but whose length claims 4 GB, the file made that long
  // with a hole so that every claimed byte is there to be read.
  const std::string path = "/big.jpg";
  // The length 0xFFFFFFF0 in little-endian order, then four zero bytes to fill the 8-byte record
  // head. The zeros need a counted string, since a plain literal would end at the first one.
  std::string record = "\xF0\xFF\xFF\xFF" + std::string(4, '\0');
  record += std::string{char(path.size()), 0, 0, 0} + path;
  // The length counts what follows the record head, hence the extra 8.
  const std::uint64_t claimed_end = whole + 8 + 0xFFFFFFF0ULL;
  test::WriteBytes(CacheFile(), test::ReadBytes(CacheFile()) + record);
  std::filesystem::resize_file(CacheFile(), claimed_end);

  ThumbnailCache cache(Folder());
  EXPECT_TRUE(Finds(cache, Key("/a.jpg"), a));
  // The file is back at the end of its last good record, so the false length has neither cost
  // a.jpg nor left its hole behind.
  ASSERT_EQ(std::filesystem::file_size(CacheFile()), whole);
  Bitmap found;
  EXPECT_FALSE(cache.Lookup(Key(path), found));
}

TEST_F(ThumbnailCacheTest, AFileOfSomethingElseIsReplaced) {
  std::filesystem::create_directories(Folder());
  test::WriteBytes(CacheFile(), "not a cache at all");
  ThumbnailCache cache(Folder());
  Bitmap found;
  EXPECT_FALSE(cache.Lookup(Key("/a.jpg"), found));
  const Bitmap a = Pattern(4, 4, 1);
  cache.Store(Key("/a.jpg"), a);
  ThumbnailCache reopened(Folder());
  EXPECT_TRUE(Finds(reopened, Key("/a.jpg"), a));
}

TEST_F(ThumbnailCacheTest, OverTheCapTheOldestGoFirst) {
  const auto Path = [](int i) { return "/pictures/" + std::to_string(100 + i) + ".jpg"; };
  // Numbering from 100 gives all the paths 17 characters, so each record takes 133 bytes and the
  // cap is 8 + 1330 = 1338: exactly ten records fit.
  const std::uint64_t cap = 8 + 10 * RecordBytes(Path(0), 6, 4);
  ThumbnailCache cache(Folder(), cap);
  constexpr int kCount = 30;
  for (int i = 0; i < kCount; ++i) {
    cache.Store(Key(Path(i)), Pattern(6, 4, i));
    EXPECT_LE(std::filesystem::file_size(CacheFile()), cap) << i;
  }
  ThumbnailCache reopened(Folder(), cap);
  int first_kept = kCount;
  // Walks back from the newest and stops at the first miss. All older ones must then miss too,
  // which proves that the kept records are an unbroken run of the newest; how many stay is left
  // open beyond two.
  for (int i = kCount - 1; i >= 0 && Finds(reopened, Key(Path(i)), Pattern(6, 4, i)); --i)
    first_kept = i;
  EXPECT_LT(first_kept, kCount - 1);  // the newest stay
  for (int i = 0; i < first_kept; ++i) {
    Bitmap found;
    EXPECT_FALSE(reopened.Lookup(Key(Path(i)), found)) << i;
  }
}

TEST_F(ThumbnailCacheTest, StoresAndFindsOnTwoThreads) {
  // The 400 records take at least 625 bytes each, about 250,000 together, far over the cap of
  // 65,536.
  ThumbnailCache cache(Folder(), 64 * 1024);  // small, so that it is rewritten meanwhile
  const auto Work = [&](int thread, bool& wrong) {
    for (int i = 0; i < 200; ++i) {
      const ThumbnailKey key = Key("/t" + std::to_string(thread) + "/" + std::to_string(i));
      const Bitmap picture = Pattern(16, 12, i + thread);
      cache.Store(key, picture);
      // The other thread may have pushed it out already, but never gives a wrong one.
      Bitmap found;
      if (cache.Lookup(key, found) && !SamePixels(found, picture)) wrong = true;
    }
  };
  bool first_wrong = false, second_wrong = false;
  // std::thread copies its arguments, so the flags go in through std::ref. Each thread writes only
  // its own, and they are read after the joins, so they need no lock.
  std::thread one(Work, 1, std::ref(first_wrong));
  std::thread two(Work, 2, std::ref(second_wrong));
  one.join();
  two.join();
  EXPECT_FALSE(first_wrong);
  EXPECT_FALSE(second_wrong);
  EXPECT_LE(std::filesystem::file_size(CacheFile()), 64u * 1024);
}

}  // namespace
}  // namespace zelu
