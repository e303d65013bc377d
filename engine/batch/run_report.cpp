/*
 * Filters a run's results down to the pictures that failed or were not saved, folding three
 * failure outcomes into one kind.
 */
#include "engine/batch/run_report.h"

namespace zelu {

std::vector<UnsavedPicture> UnsavedPictures(const RunSummary& summary) {
  std::vector<UnsavedPicture> unsaved;
  for (std::size_t i = 0; i < summary.results.size(); ++i) {
    const PictureResult& result = summary.results[i];
    switch (result.outcome) {
      case PictureOutcome::kLoadFailed:
      case PictureOutcome::kFailed:
      case PictureOutcome::kSaveFailed:
        unsaved.push_back({i, UnsavedPicture::kFailed, result.reason});
        break;
      case PictureOutcome::kNotSaved:
        unsaved.push_back({i, UnsavedPicture::kNotSaved, result.reason});
        break;
      // Skipped, interrupted and unreached pictures are left out, so index i can jump between
      // entries.
      default:
        break;
    }
  }
  return unsaved;
}

}  // namespace zelu
