// The watermark command (t=5): writing it, and reading its parts back.
//   t=5,"File=path",SrcW=W,Attr=size/position/offsetX/offsetY,
//   Eff=mode/transparency/rotation/flip-kind/shadow-x-y-colour/key-colour
#pragma once

#include <string>
#include <string_view>

#include "core/command_text.h"
#include "operations/watermark/stamp_effects.h"

namespace zelu {

// "Attr": read for every picture.
struct StampAttributes {
  int size_percent = 100;
  int position = 8;  // code 0..8 of the nine anchor cells
  int offset_x = 0;  // pixels of the sample picture
  int offset_y = 0;
  bool operator==(const StampAttributes&) const = default;
};

// "File", "SrcW" and "Eff": read once per run.
struct WatermarkDesign {
  std::string stamp_path;
  int sample_width = 0;
  StampEffects effects;
  bool operator==(const WatermarkDesign&) const = default;
};

// The command line. Negative numbers are written with plain minus signs; splitting the
// scheme text turns those after "/" and "-" into "~" before a run.
std::string FormatWatermarkCommand(const WatermarkDesign& design,
                                   const StampAttributes& attributes);

// These throw CommandValueError on a field that is not a number or a colour, and on a
// sample width below 1.
WatermarkDesign ReadWatermarkDesign(const OperationCommand& command);
StampAttributes ReadStampAttributes(const OperationCommand& command);

}  // namespace zelu
