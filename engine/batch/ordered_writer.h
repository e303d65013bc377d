// The pictures' turns, in list order: a draft whose source an earlier output replaced is
// done again, then its output is named (asking the host when the name is taken), written
// and its result given, so that names, questions and files come out as in a run of one
// picture after the other.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "engine/batch/output_naming.h"
#include "engine/batch/picture_draft.h"
#include "engine/batch/run_state.h"
#include "engine/core/bitmap.h"

namespace zelu {

class RunShared;

class OrderedWriter {
 public:
  OrderedWriter(RunShared& shared, OverwriteState overwrite)
      : shared_(shared), overwrite_(overwrite) {}

  // The turn of picture index; bitmap and state serve a picture done again.
  PictureResult TakeTurn(std::size_t index, PictureDraft draft, Bitmap& bitmap, RunState& state);
  // The overwrite answer the turns end with, for the front end to keep: a stop ends this
  // run only, the next one asks again.
  OverwriteAnswer remembered_answer() const {
    return overwrite_.remembered == kStopRun ? kNoAnswer : overwrite_.remembered;
  }
  // A question was answered with cancel.
  bool cancelled() const { return cancelled_; }

 private:
  // True when path names a file this run has written.
  bool WrittenByThisRun(const std::string& path) const;

  RunShared& shared_;
  OverwriteState overwrite_;
  std::set<std::pair<dev_t, ino_t>> written_;  // the files this run wrote
  bool cancelled_ = false;
};

}  // namespace zelu
