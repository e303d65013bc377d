// The watermark command (t=5): its fields, the writer and the readers.
//   t=5,"File=path",SrcW=W,Attr=size/position/offsetX/offsetY,
//   Eff=mode/transparency/rotation/flip-kind/shadow-x-y-colour/key-colour
#pragma once

#include <string>
#include <string_view>

#include "engine/core/command_text.h"
#include "engine/operations/watermark/stamp_effects.h"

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

// The whole command, as the dialog writes it.
struct WatermarkCommand {
  WatermarkDesign design;
  StampAttributes attributes;
  bool operator==(const WatermarkCommand&) const = default;
};

// The command line. Negative numbers are written with plain minus signs; splitting the
// scheme text turns those after "/" and "-" into "~" before a run.
std::string WriteWatermarkCommand(const WatermarkCommand& command);

// These throw CommandValueError on a field that is not a number or a colour, and on a
// sample width below 1. A run reads the design of its first watermark command only
// (ReadWatermarkDesign) and the attributes of every one (ReadStampAttributes), so a
// later command's "File", "SrcW" and "Eff" are never looked at.
WatermarkCommand ReadWatermarkCommand(const OperationCommand& command);
WatermarkDesign ReadWatermarkDesign(const OperationCommand& command);
StampAttributes ReadStampAttributes(const OperationCommand& command);

}  // namespace zelu
