/*
 * Opens real files from a scratch folder to pin down which kinds of path map and which errno the
 * others leave, then shrinks a file under a live mapping. That second part depends on its order:
 * map, truncate, read, with CutShort() turning true only after a read past the new end.
 */
#include "engine/core/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace zelu {
namespace {

TEST(MappedFile, MapsRegularFilesOnly) {
  test::ScratchFolder dir;
  test::WriteBytes(dir.File("picture.bin"), "abc");
  // mmap rejects a length of zero, so an empty file cannot simply be passed to it.
  test::WriteBytes(dir.File("empty.bin"), "");
  std::filesystem::create_directory(dir.File("folder"));
  // Nothing ever writes to this FIFO, so an open that waits for a writer would hang the test.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    bool maps;
    std::string bytes;  // when it maps
    int error;          // when it does not
  } const cases[] = {
      {"picture.bin", true, "abc", 0},    {"empty.bin", true, "", 0},
      {"folder", false, "", EINVAL},      {"fifo", false, "", EINVAL},
      {"missing.bin", false, "", ENOENT},
  };
  for (const Case& c : cases) {
    MappedFile file;
    errno = 0;
    ASSERT_EQ(file.Open(dir.File(c.name)), c.maps) << c.name;
    if (c.maps) {
      EXPECT_EQ(std::string(file.bytes().begin(), file.bytes().end()), c.bytes) << c.name;
      EXPECT_FALSE(file.CutShort()) << c.name;
    } else {
      EXPECT_EQ(errno, c.error) << c.name;
    }
  }
}

TEST(MappedFile, AFileCutShortWhileMappedReadsAsZerosPastItsEnd) {
  test::ScratchFolder dir;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGE_SIZE));
  const std::string path = dir.File("picture.bin");
  // Cutting three pages to one leaves two whole pages without file data behind them.
  test::WriteBytes(path, std::string(3 * page, 'x'));
  MappedFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(page)), 0);
  // volatile keeps the compiler from dropping or merging the reads, which must really touch the
  // pages.
  const volatile std::uint8_t* bytes = file.bytes().data();
  EXPECT_EQ(bytes[0], 'x');
  EXPECT_FALSE(file.CutShort());      // nothing past the new end was read yet
  EXPECT_EQ(bytes[3 * page - 1], 0);  // the system would have sent SIGBUS
  EXPECT_EQ(bytes[2 * page], 0);
  EXPECT_TRUE(file.CutShort());
}

}  // namespace
}  // namespace zelu
