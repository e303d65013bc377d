/*
 * Maps the dialog's settings to their ini keys through one table that serves both reading and
 * writing, so the two directions cannot drift apart.
 */
#include "engine/operations/watermark/watermark_settings.h"

#include <algorithm>

namespace zelu {

const FieldTable<WatermarkSettings>& WatermarkSettings::Fields() {
  using W = WatermarkSettings;
  using A = StampAttributes;
  using E = StampEffects;
  // Built once, on the first call, and shared afterwards. Two member pointers reach a value inside
  // the nested attributes or effects. A new setting needs an entry here, or it is neither read nor
  // written.
  static const FieldTable<WatermarkSettings> table{
      kWatermarkSection,
      {OneIsTrueField<&W::advanced>("Advance"), IntegerField<&W::stamp_index>("StampFile"),
       IntegerField<&W::attributes, &A::size_percent>("Size"),
       IntegerField<&W::attributes, &A::position>("TextPosition"),
       IntegerField<&W::attributes, &A::offset_x>("OffsetX"),
       IntegerField<&W::attributes, &A::offset_y>("OffsetY"),
       IntegerField<&W::effects, &E::mode>("LayerMode"),
       BoolField<&W::effects, &E::transparency_on>("Transparency"),
       IntegerField<&W::effects, &E::transparency>("CalTransparency"),
       BoolField<&W::effects, &E::rotate_on>("Rotate"),
       IntegerField<&W::effects, &E::rotation>("RotateDegree"),
       BoolField<&W::effects, &E::flip_on>("TurnHV"),
       IntegerField<&W::effects, &E::flip_kind>("TurnHVSel"),
       BoolField<&W::effects, &E::shadow_on>("Shadow"),
       ColourField<&W::effects, &E::shadow_colour>("ShadowClr"),
       IntegerField<&W::effects, &E::shadow_x>("ShadowX"),
       IntegerField<&W::effects, &E::shadow_y>("ShadowY")}};
  return table;
}

WatermarkSettings WatermarkSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void WatermarkSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

int WatermarkSettings::StampIndexIn(std::size_t list_size) const {
  // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound 0.
  if (list_size == 0) return -1;
  // In a list of 3, a stored index of 7 gives 2.
  return std::clamp(stamp_index, 0, static_cast<int>(list_size) - 1);
}

}  // namespace zelu
