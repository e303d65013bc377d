// A settings file of one entry per line (the rename template history, the watermark's
// stamp list), read and written through SettingsTextFile: a list that cannot be read is
// never written over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/settings_text_file.h"

namespace zelu {

class LineListFile {
 public:
  explicit LineListFile(std::string path);

  // The lines of the file (UTF-8, or GB18030 from older versions; CR LF or LF); empty
  // lines are skipped and a missing file gives none. False when the file exists but cannot
  // be read or decoded: error() says why, and Save() refuses to write over it.
  bool Load();
  // Written as UTF-8 through a temporary file; false with error() set on failure.
  bool Save();

  std::vector<std::string>& lines() { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& path() const { return file_.path(); }
  const std::string& error() const { return file_.error(); }

 private:
  SettingsTextFile file_;
  std::vector<std::string> lines_;
};

}  // namespace zelu
