/*
 * Keeps the list of pictures in work: a Mark appends its index when built and takes it out when
 * destroyed, under the same mutex.
 */
#include "engine/batch/pictures_in_work.h"

#include <algorithm>

namespace zelu {

PicturesInWork::Mark::Mark(PicturesInWork& pictures, std::size_t index)
    : pictures_(pictures), index_(index) {
  std::lock_guard lock(pictures_.mutex_);
  pictures_.in_work_.push_back(index);
  pictures_.Name(index);
}

PicturesInWork::Mark::~Mark() {
  std::lock_guard lock(pictures_.mutex_);
  std::vector<std::size_t>& in_work = pictures_.in_work_;
  const auto found = std::find(in_work.begin(), in_work.end(), index_);
  if (found == in_work.end()) return;
  // Decided before erase invalidates the iterator. With 3, 5, 4 in work, ending 4 names 5, while
  // ending 3 names nothing new.
  const bool named = found + 1 == in_work.end();
  in_work.erase(found);
  if (named && !in_work.empty()) pictures_.Name(in_work.back());
}

void PicturesInWork::Name(std::size_t index) {
  host_.Post([path = files_[index]](RunHost& host) { host.SetCurrentFile(path); });
}

}  // namespace zelu
