#include "engine/operations/text/text_settings.h"

#include <algorithm>

#include "engine/operations/text/text_command.h"

namespace zelu {

namespace {

constexpr NumberRange kAlignments{0, 4};  // the highest, 4, is vertical from the right

// FontStyle: 0 plain, 1 bold, 2 italic, 3 bold and italic; anything else plain.
int FontStyle(const TextSettings& s) { return (s.bold ? 1 : 0) + (s.italic ? 2 : 0); }
void SetFontStyle(TextSettings& s, int style) {
  s.bold = style == 1 || style == 3;
  s.italic = style == 2 || style == 3;
}

}  // namespace

const FieldTable<TextSettings>& TextSettings::Fields() {
  using T = TextSettings;
  static const FieldTable<TextSettings> table{
      kTextSection,
      {ConvertedTextField<WithLineBreakMarkers, WithLineBreaks, &T::template_text>("Template"),
       IntegerField<&T::position>("TextPosition"),
       IntegerField<&T::offset_x>("OffsetX"),
       IntegerField<&T::offset_y>("OffsetY"),
       IntegerField<&T::font_index>("FontName"),
       PackedIntegerField<T, FontStyle, SetFontStyle>("FontStyle"),
       TextField<&T::font_size>("FontSize"),
       IntegerField<&T::align>("TextAlign", kAlignments, OutOfRange::kUseHighest),
       ColourField<&T::font_colour>("FontColor"),
       BoolField<&T::smooth>("Smooth"),
       BoolField<&T::transparency_on>("Transparency"),
       IntegerField<&T::transparency>("CalTransparency"),
       BoolField<&T::rotate_on>("Rotate"),
       IntegerField<&T::rotation>("RotateDegree"),
       BoolField<&T::underline>("Underline"),
       BoolField<&T::strike_out>("StrikeOut"),
       BoolField<&T::hollow>("CenterBlank"),
       BoolField<&T::shadow>("Shadow"),
       IntegerField<&T::shadow_x>("ShadowOffSetX"),
       IntegerField<&T::shadow_y>("ShadowOffSetY"),
       ColourField<&T::shadow_colour>("ShadowColor")}};
  return table;
}

TextSettings TextSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void TextSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

int TextSettings::FontIndexIn(const std::vector<std::string>& font_names) const {
  const int count = static_cast<int>(font_names.size());
  if (font_index >= 0 && font_index < count) return font_index;
  const auto found = std::find(font_names.begin(), font_names.end(), kDefaultFontName);
  return found == font_names.end() ? 0 : static_cast<int>(found - font_names.begin());
}

}  // namespace zelu
