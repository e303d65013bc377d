// Section "BatCompress" of Zelu2.ini: what the compress dialog shows when it opens.
#pragma once

#include <string>

#include "core/ini_file.h"

namespace zelu {

inline constexpr const char* kCompressSection = "BatCompress";

struct CompressSettings {
  int size_type = 0;           // SizeType: 0 one side, 1 percent, 2 width and height
  int max_side = 0;            // MaxSide: 0 long, 1 short side, 2 width, 3 height
  std::string max_px = "800";  // MaxPx: the pixel box's text
  std::string scale = "100";   // Scale: the percent box's text
  int jpeg_quality = 85;       // JpgQty
  bool limit_size_on = false;  // bLimitSize
  int limit_size = 100;        // LimitSize, KB
  int limit_quality = 70;      // LimitQty: the lowest quality the limit may use

  static CompressSettings Read(const IniFile& ini);
  // The resize-only form leaves the quality and limit keys as they are.
  void Write(IniFile& ini, bool resize_only) const;
};

}  // namespace zelu
