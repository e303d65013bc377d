// What the compress dialog holds: section "BatCompress" of Zelu2.ini, the boxes it does
// not store and the form it runs in; and the scheme text it returns.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/compress/compress_command.h"

namespace zelu {

inline constexpr const char* kCompressSection = "BatCompress";

struct CompressSettings {
  int size_type = 0;           // SizeType: 0 one side, 1 percent, 2 width and height
  int max_side = 0;            // MaxSide: 0 long, 1 short side, 2 width, 3 height
  std::string max_px = "800";  // MaxPx: the pixel box's text
  std::string scale = "100";   // Scale: the percent box's text
  int width = 1024;            // the custom width and height boxes, not stored
  int height = 768;
  int jpeg_quality = 85;     // JpgQty: the quality slider
  bool limit_on = false;     // bLimitSize: "JPEG 转换文件限制"
  SizeLimitCommand limit;    // LimitSize and LimitQty
  bool resize_only = false;  // not stored: the combination's "缩放" form

  // SizeType to Scale, and the keys of the full form: JpgQty to LimitQty. A stored size
  // type outside 0 to 2 reads as 0; the other numbers are kept as stored.
  static const FieldTable<CompressSettings>& SizeFields();
  static const FieldTable<CompressSettings>& QualityFields();

  static CompressSettings Read(const IniFile& ini);
  // The resize-only form leaves the quality and limit keys as they are.
  void Write(IniFile& ini) const;
};

// 长边800$#,t=1,Size=0,px=800/0 and the like: a pixel or percent box that is not a
// number counts as 800 or 100, the display part shows the percent box's text as it is.
// The full form appends the quality and, when the limit is on, the limit keys.
std::string CompressSchemeText(const CompressSettings& settings);

}  // namespace zelu
