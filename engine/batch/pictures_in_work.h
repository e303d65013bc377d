// The pictures being worked on, in the order they started. The front end names the latest
// started that is still in work, so a picture that ended early gives way to a slower one.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/batch/host_calls.h"

namespace zelu {

class PicturesInWork {
 public:
  PicturesInWork(const std::vector<std::string>& files, HostCalls& host)
      : files_(files), host_(host) {}

  // Picture index of the files is in work while one lives; it is named when it starts.
  class Mark {
   public:
    Mark(PicturesInWork& pictures, std::size_t index);
    ~Mark();
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

   private:
    PicturesInWork& pictures_;
    std::size_t index_;
  };

 private:
  void Name(std::size_t index);

  const std::vector<std::string>& files_;
  HostCalls& host_;
  // Held while naming, so the names reach the host in the order of the changes.
  std::mutex mutex_;
  std::vector<std::size_t> in_work_;  // earliest started first
};

}  // namespace zelu
