/*
 * Checks which results of a batch run UnsavedPictures reports and under which kind. Load, run and
 * save failures all come back as kFailed, while a picture whose commands saved nothing keeps its
 * own kind; skipped, interrupted and unreached pictures are left out.
 */
#include "engine/batch/run_report.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(UnsavedPictures, FailuresAndPicturesSavedByNoCommandInListOrder) {
  RunSummary summary;
  summary.results = {
      {PictureOutcome::kSaved, {}, "out/a.png"},
      {PictureOutcome::kLoadFailed, "damaged file", {}},
      {PictureOutcome::kSkipped, {}, {}},
      {PictureOutcome::kNotSaved, "the commands saved nothing", {}},
      {PictureOutcome::kFailed, "out of memory", {}},
      {PictureOutcome::kInterrupted, {}, {}},
      {PictureOutcome::kSaveFailed, "disk full", {}},
      {PictureOutcome::kNotReached, {}, {}},
  };
  const std::vector<UnsavedPicture> unsaved = UnsavedPictures(summary);
  // Each index is the position in summary.results, not in the returned list, so it jumps from 1 to
  // 3 over the skipped picture.
  const struct {
    std::size_t index;
    UnsavedPicture::Kind kind;
    const char* reason;
  } expected[] = {
      {1, UnsavedPicture::kFailed, "damaged file"},
      {3, UnsavedPicture::kNotSaved, "the commands saved nothing"},
      {4, UnsavedPicture::kFailed, "out of memory"},
      {6, UnsavedPicture::kFailed, "disk full"},
  };
  // Must stop the test on a mismatch, because the loop indexes expected by the size of unsaved.
  ASSERT_EQ(unsaved.size(), std::size(expected));
  for (std::size_t i = 0; i < unsaved.size(); ++i) {
    EXPECT_EQ(unsaved[i].index, expected[i].index);
    EXPECT_EQ(unsaved[i].kind, expected[i].kind) << expected[i].index;
    EXPECT_EQ(unsaved[i].reason, expected[i].reason) << expected[i].index;
  }
}

}  // namespace
}  // namespace zelu
