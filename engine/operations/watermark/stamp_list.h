// The watermark's stamp list "brStamp.qpt": one stamp picture path per line, offered by
// the dialog. A list that cannot be read is never written over.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/settings_text_file.h"

namespace zelu {

inline constexpr std::size_t kStampListLimit = 20;

class StampList {
 public:
  explicit StampList(std::string path);

  // The paths of the file (UTF-8, or GB18030 from older versions) whose files still
  // exist, the first kStampListLimit of them; empty lines are skipped and a missing file
  // gives none. False when the file exists but cannot be read or decoded: error() says
  // why, and Save() refuses to write over it.
  bool Load();
  // Written as UTF-8 through a temporary file; false with error() set on failure.
  bool Save();

  std::vector<std::string>& stamps() { return stamps_; }
  const std::vector<std::string>& stamps() const { return stamps_; }
  const std::string& path() const { return file_.path(); }
  const std::string& error() const { return file_.error(); }

 private:
  SettingsTextFile file_;
  std::vector<std::string> stamps_;
};

// A stamp picked with "选择水印": put at the top of the list unless the list already
// holds it. Returns the entry to select (0, or where it already was).
int RememberStamp(std::vector<std::string>& stamps, const std::string& path);

}  // namespace zelu
