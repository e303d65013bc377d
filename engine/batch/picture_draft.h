// What the work on one picture leaves for its turn, where it is named and written.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch/output_naming.h"
#include "engine/batch/run_options.h"
#include "engine/core/file_functions.h"

namespace zelu {

// Identity of a file's current content, to see whether an earlier picture's output
// replaced a later picture's source after that source was loaded.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  long long mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of path now; the default one when it cannot be examined.
FileIdentity IdentityOf(const std::string& path);

// The encoded picture of a last command, waiting for its turn to be named and written.
struct PendingOutput {
  OutputFile planned;
  std::vector<std::uint8_t> bytes;
  bool keep_source_time = false;
  std::string note;  // for the picture's result once written
};

// A picture whose commands have run: what is left for its turn.
struct PictureDraft {
  PictureResult result;  // kNotReached while nothing is decided
  std::optional<PendingOutput> output;
  bool stopped = false;  // the commands were cut short by a stop
  std::string refusal;   // why the picture may end unsaved
  FileIdentity loaded;   // the source as it was read
  FileTime source_time{};
  std::chrono::steady_clock::duration work_time{};  // reading, changing and encoding
};

}  // namespace zelu
