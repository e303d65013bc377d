// The scheme texts the compress dialog and the size-limit page return: display part,
// "$#," and the command.
#pragma once

#include <string>

namespace zelu {

// What the compress dialog holds when it is confirmed.
struct CompressChoice {
  int size_type = 0;            // 0 one side, 1 percent, 2 width and height
  int side = 0;                 // 0 long, 1 short side, 2 width, 3 height
  std::string pixels = "800";   // the pixel box's text
  std::string percent = "100";  // the percent box's text
  int width = 1024;             // the custom width and height boxes
  int height = 768;
  int quality = 85;       // the quality slider
  bool limit_on = false;  // "JPEG 转换文件限制"
  int limit_kb = 100;
  int lowest_quality = 70;
};

// 长边800$#,t=1,Size=0,px=800/0 and the like; the full form appends the quality and,
// when the limit is on, the limit keys.
std::string CompressSchemeText(const CompressChoice& choice, bool resize_only);

// 200KB$#,t=7,LimitSize=200,LimitQty=70
std::string SizeLimitSchemeText(int limit_kb, int lowest_quality);

}  // namespace zelu
