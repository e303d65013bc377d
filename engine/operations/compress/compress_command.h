// The compress command (t=1, and t=101 of scheme files) and the size-limit command (t=7):
// their fields, the writers that make the command text from them and the readers the
// executors use.
#pragma once

#include <optional>
#include <string>

#include "engine/core/command_text.h"
#include "engine/core/number_range.h"

namespace zelu {

// What the dialogs offer: the JPEG quality (a SaveQty below it leaves the quality to the
// run's level), the size limit in KB and the lowest quality the limit may go down to.
inline constexpr NumberRange kDialogQualityRange{30, 100};
inline constexpr NumberRange kLimitKbRange{1, 10240};
inline constexpr NumberRange kLowestQualityRange{0, 100};

// LimitSize and LimitQty: a JPEG held under limit_kb, its quality lowered to no less than
// lowest_quality. The defaults are those the dialogs open with.
struct SizeLimitCommand {
  int limit_kb = 100;
  int lowest_quality = 70;
  bool operator==(const SizeLimitCommand&) const = default;
};

// Size: 0 limit one side, 1 percent, 2 width and height.
inline constexpr NumberRange kResizeModes{0, 2};

// The size part of a compress command: Size and px.
struct ResizeRequest {
  int mode = 0;    // Size: 0 limit one side, 1 percent, 2 width and height
  int number = 0;  // N: pixel limit, percent or width
  int second = 0;  // side index (mode 0) or height (mode 2)
  bool operator==(const ResizeRequest&) const = default;

  // False for a command that asks for no resize at all (N of 0, or a mode outside 0 to
  // 2): such a command does nothing, not even save.
  bool resizes() const { return number != 0 && kResizeModes.Contains(mode); }
};

struct CompressCommand {
  ResizeRequest size;
  std::optional<int> quality;             // SaveQty; none in the resize-only form
  std::optional<SizeLimitCommand> limit;  // only when the limit is on
  bool operator==(const CompressCommand&) const = default;
};

// t=1,Size=0,px=800/0 and the like, then ",SaveQty=" with a quality and the limit keys
// with a limit. The px of Size=1 is the percent alone.
std::string WriteCompressCommand(const CompressCommand& command);

// A Size that is no integer throws CommandValueError. A px that cannot be read gives N 0,
// a side or height that is no number 0; px is not read for a Size outside 0 to 2. A
// SaveQty or LimitSize that is present but no number reads as 0, and so does LimitQty.
CompressCommand ReadCompressCommand(const OperationCommand& command);

// 200KB$#,t=7,LimitSize=200,LimitQty=70
std::string WriteSizeLimitCommand(const SizeLimitCommand& command);

// Both values are 0 when missing or not numbers.
SizeLimitCommand ReadSizeLimitCommand(const OperationCommand& command);

}  // namespace zelu
