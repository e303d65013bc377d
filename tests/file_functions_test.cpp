/*
 * Exercises the number and text helpers, file size and date queries, whole-file reading, atomic
 * writing and the list of registered temporary files. Tests that touch the disk work in a
 * ScratchFolder of their own, so counting its entries reveals a temporary file left behind.
 */
#include "engine/core/file_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/core/file_io.h"
#include "engine/core/temp_files.h"
#include "test_support.h"

namespace zelu {
namespace {

TEST(FileFunctions, ZeroPad) {
  const struct {
    // The width is a minimum count of digits: longer numbers are not cut, and a minus sign comes
    // on top, so -7 at width 3 takes four characters.
    long long number;
    int width;
    const char* text;
  } cases[] = {{7, 3, "007"}, {12345, 3, "12345"}, {0, 1, "0"},       {0, 4, "0000"},
               {42, 0, "42"}, {999, 3, "999"},     {1000, 3, "1000"}, {-7, 3, "-007"}};
  for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.number, c.width), c.text) << c.number;
}

TEST(FileFunctions, TrailingSeparatorAndReplaceAll) {
  EXPECT_EQ(AddTrailingSeparator("/home/u"), "/home/u/");
  EXPECT_EQ(AddTrailingSeparator("/home/u/"), "/home/u/");
  // An empty path stays empty, since a separator added to it would name the root folder.
  EXPECT_EQ(AddTrailingSeparator(""), "");
  EXPECT_EQ(RemoveTrailingSeparator("/home/u/"), "/home/u");
  EXPECT_EQ(RemoveTrailingSeparator("/home/u"), "/home/u");
  // Matches do not overlap: the search goes on after each replaced pair, so four letters give two
  // replacements, not three.
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceAll("a.b.c", ".", "--"), "a--b--c");
  // An empty search text would match at every position, so the input comes back unchanged.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("图片图片", "图", "相"), "相片相片");
}

TEST(FileFunctions, SizeAndDate) {
  test::ScratchFolder dir;
  const std::string file = dir.File("a.bin");
  test::WriteBytes(file, "12345");
  EXPECT_EQ(FileSize(file), 5);
  // A folder counts as having no size, like a missing file; -1 keeps both apart from an empty
  // file's 0.
  EXPECT_EQ(FileSize(dir.path().string()), -1);
  EXPECT_EQ(FileSize(dir.File("missing")), -1);

  // The uneven nanoseconds would expose a conversion that rounds to seconds or microseconds.
  const FileTime when =
      FileTime(std::chrono::seconds(1'600'000'000) + std::chrono::nanoseconds(123'456'789));
  ASSERT_TRUE(SetFileDate(file, when));
  EXPECT_EQ(FileDate(file), when);  // full precision survives
  // A missing file is dated with the current time, so the clock is read first and the result may
  // not lie before it.
  const auto before = std::chrono::system_clock::now();
  EXPECT_GE(FileDate(dir.File("missing")), before);
}

TEST(FileIo, AtomicFileReplacesOnlyOnCommit) {
  test::ScratchFolder dir;
  const std::string target = dir.File("out.jpg");
  test::WriteBytes(target, "old");
  {
    // The inner scope ends the object's life before the checks below, so its destructor has
    // already run by then.
    AtomicFile file(target);
    ASSERT_TRUE(file.Open());
    const std::string bytes = "new picture";
    ASSERT_TRUE(
        file.Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    EXPECT_EQ(test::ReadBytes(target), "old");
    // Dropped without Commit: the old file stays and the temporary one goes.
  }
  EXPECT_EQ(test::ReadBytes(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  const std::string bytes = "new";
  ASSERT_TRUE(WriteFileAtomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(test::ReadBytes(target), "new");

  std::vector<std::uint8_t> read;
  ASSERT_TRUE(ReadWholeFile(target, read));
  EXPECT_EQ(std::string(read.begin(), read.end()), "new");
  EXPECT_FALSE(ReadWholeFile(dir.path().string(), read));
  EXPECT_FALSE(ReadWholeFile(target, read, 2));  // larger than allowed
}

// The temporary file must fit whatever the target's name: 80 Chinese characters and the
// extension fill 244 of the 255 bytes a name may have.
TEST(FileIo, AtomicFileTakesTheLongestNames) {
  test::ScratchFolder dir;
  std::string name;
  // Each character takes 3 bytes in UTF-8: 80 x 3 + 4 for the extension = 244. That leaves 11
  // bytes, too few for a temporary name that adds a longer suffix to the target's.
  for (int i = 0; i < 80; ++i) name += "照";
  const std::string target = dir.File(name + ".jpg");
  ASSERT_EQ(std::filesystem::path(target).filename().string().size(), 244u);
  const std::string bytes = "picture";
  ASSERT_TRUE(WriteFileAtomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(test::ReadBytes(target), "picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A FIFO named like a picture is refused at once instead of waited on.
TEST(FileIo, OnlyRegularFilesAreRead) {
  test::ScratchFolder dir;
  const std::string fifo = dir.File("x.jpg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(ReadWholeFile(fifo, bytes));
  // Read straight after the failed call, before another call can change errno.
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(OpenRegularFile(fifo), -1);
}

// What a signal handler removes: the files registered at that moment, nothing else.
TEST(FileIo, RegisteredTemporaryFilesAreRemovedOnRequest) {
  test::ScratchFolder dir;
  const std::string live = dir.File(".zelu-live.tmp"), done = dir.File(".zelu-done.tmp");
  test::WriteBytes(live, "partial");
  test::WriteBytes(done, "kept");
  const int live_slot = RegisterTempFile(live.c_str());
  const int done_slot = RegisterTempFile(done.c_str());
  ASSERT_GE(live_slot, 0);
  ASSERT_GE(done_slot, 0);
  // From here on only the live file is registered, so the removal below must spare the other one.
  UnregisterTempFile(done_slot);
  RemoveRegisteredTempFiles();
  UnregisterTempFile(live_slot);
  EXPECT_FALSE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(done));
}

}  // namespace
}  // namespace zelu
