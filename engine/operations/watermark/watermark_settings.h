// Section "BatchStamp" of Zelu2.ini: what the watermark dialog shows when it opens. The
// transparent colour is not kept: the dialog opens with white, switched off.
#pragma once

#include <cstddef>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/watermark/stamp_effects.h"
#include "engine/operations/watermark/watermark_command.h"

namespace zelu {

inline constexpr const char* kWatermarkSection = "BatchStamp";

struct WatermarkSettings {
  bool advanced = false;  // Advance: 1 shows the rotation, flip and shadow
  int stamp_index = -1;   // StampFile: the selected entry of the stamp list
  // Size, TextPosition, OffsetX, OffsetY.
  StampAttributes attributes;
  // LayerMode, Transparency, CalTransparency, Rotate, RotateDegree, TurnHV, TurnHVSel,
  // Shadow, ShadowClr, ShadowX, ShadowY.
  StampEffects effects{.transparency = 50};

  static const FieldTable<WatermarkSettings>& Fields();
  static WatermarkSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;

  // The entry to select in a list of list_size stamps: stamp_index held to the list, so
  // -1 selects the first; -1 when the list is empty.
  int StampIndexIn(std::size_t list_size) const;

  bool operator==(const WatermarkSettings&) const = default;
};

}  // namespace zelu
