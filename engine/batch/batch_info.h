// The save settings of a run, kept in section "Batch" of Zelu2.ini.
#pragma once

#include <string>

#include "core/ini_file.h"

namespace zelu {

inline constexpr const char* kBatchSection = "Batch";

struct BatchInfo {
  int save_to_type = 1;          // SaveToType: 1 beside the source, 0 into save_to
  std::string save_to;           // SaveTo: the destination folder
  int compress_func = 1;         // CompressFunc: 0 fast resize, 1 high quality
  int over_save_type = 1;        // OverSaveType: 0 serial names, 1 ask
  int save_quality = 3;          // SaveQuality: level 0..4
  bool save_to_jpeg = false;     // aSaveToJpeg
  bool keep_update_time = true;  // KeepUpdTime
  bool save_exif = true;         // SaveExif
  // ShrinkOnLoad: a JPEG that the first command shrinks to half or less is read at a
  // smaller DCT scale; off gives the full-size read.
  bool shrink_on_load = true;
  std::string def_folder;  // DefFolder: the folder the window shows first
  // Put into the EXIF software text of JPEG outputs; must contain "www.".
  std::string exif_software = "www.zelu-batch.example";

  static BatchInfo Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

}  // namespace zelu
