#include "engine/core/memory_budget.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/bitmap.h"
#include "engine/formats/picture_loader.h"
#include "fixtures/image_writers.h"
#include "scoped_memory_budget.h"
#include "test_support.h"

namespace zelu {
namespace {

constexpr std::int64_t kMB = std::int64_t{1} << 20;

TEST(MemoryBudget, OnlyAReadingDrawsOnIt) {
  const ScopedMemoryBudget budget(4);
  EXPECT_TRUE(ReserveReadingMemory(5 * kMB));  // no reading on this thread
  EXPECT_EQ(TakeMemoryRefusal(), 0);
  {
    const ReadingReservation reading;
    EXPECT_TRUE(ReserveReadingMemory(4 * kMB));
    EXPECT_FALSE(ReserveReadingMemory(4 * kMB + 1));
    EXPECT_EQ(TakeMemoryRefusal(), 4 * kMB + 1);
    EXPECT_EQ(TakeMemoryRefusal(), 0);                     // taken
    EXPECT_THROW(Bitmap(2048, 1024, 24), std::bad_alloc);  // 6 MB of pixels
    EXPECT_EQ(TakeMemoryRefusal(), 6 * kMB);
  }
  // Given back: the next reading has the whole budget again.
  const ReadingReservation next;
  EXPECT_TRUE(ReserveReadingMemory(4 * kMB));
  EXPECT_EQ(MemoryRefusalText(4 * kMB + 1), "needs about 5 MB, more than the limit of 4 MB");
}

// Two readings that do not fit together: the second waits until the first gives its
// part back, then reads; neither is refused.
TEST(MemoryBudget, AReadingThatFitsWaitsForRoom) {
  const ScopedMemoryBudget budget(10);
  std::atomic<bool> first_done{false};
  std::atomic<bool> second_read_early{false};
  std::atomic<bool> first_holds{false};
  std::thread first([&] {
    const ReadingReservation reading;
    EXPECT_TRUE(ReserveReadingMemory(6 * kMB));
    first_holds = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first_done = true;
  });
  while (!first_holds) std::this_thread::yield();
  {
    const ReadingReservation reading;
    EXPECT_TRUE(ReserveReadingMemory(6 * kMB));
    second_read_early = !first_done;
  }
  first.join();
  EXPECT_FALSE(second_read_early);
  EXPECT_EQ(TakeMemoryRefusal(), 0);
}

TEST(MemoryBudget, JpegReadingsNeedTheirCoefficientsAndOutput) {
  // A grey 1024 x 1024 picture: its output is 1024 rows of 3072 bytes (3 MB); a
  // progressive file adds 128 x 128 blocks of 64 coefficients of 2 bytes (2 MB).
  test::ScratchFolder dir;
  const fixtures::Bytes grey(1024 * 1024, 90);
  fixtures::WriteFile(dir.File("baseline.jpg"), fixtures::WriteJpeg(1024, 1024, 1, grey));
  fixtures::WriteFile(dir.File("progressive.jpg"),
                      fixtures::WriteJpeg(1024, 1024, 1, grey, {.progressive = true}));
  struct Case {
    const char* file;
    std::int64_t budget_mb;
    const char* reason;  // empty: read
  } const cases[] = {
      {"baseline.jpg", 3, ""},
      {"baseline.jpg", 2, "needs about 3 MB, more than the limit of 2 MB"},
      {"progressive.jpg", 5, ""},
      {"progressive.jpg", 4, "needs about 5 MB, more than the limit of 4 MB"},
  };
  for (const Case& c : cases) {
    const ScopedMemoryBudget budget(c.budget_mb);
    Bitmap bitmap;
    std::string reason;
    EXPECT_EQ(LoadPicture(bitmap, dir.File(c.file), 1, &reason), *c.reason == '\0')
        << c.file << " " << c.budget_mb;
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
}  // namespace zelu
