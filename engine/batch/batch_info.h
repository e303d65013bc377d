// The save settings of a run, kept in section "Batch" of Zelu2.ini.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/imaging/resize_method.h"

namespace zelu {

inline constexpr const char* kBatchSection = "Batch";

// SaveToType: where results go.
enum class SaveTo { kDestinationFolder = 0, kSourceFolder = 1 };
// OverSaveType: what a name clash does when the run does not settle it otherwise.
enum class NameClash { kSerialNumber = 0, kAsk = 1 };

struct BatchInfo {
  SaveTo save_to_type = SaveTo::kSourceFolder;
  std::string save_to;  // SaveTo: the destination folder
  ResizeMethod compress_func = ResizeMethod::kHighQuality;
  NameClash over_save_type = NameClash::kAsk;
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

  static const FieldTable<BatchInfo>& Fields();
  static BatchInfo Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

}  // namespace zelu
