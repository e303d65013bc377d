/*
 * Keeps the add-text dialog's choices in their ini section and turns them into a command. One
 * field table drives both Read and Write. The settings hold the font as a list index, so the
 * caller finds the entry with FontIndexIn and passes that entry's name to TextCommandFrom.
 */
#include "engine/operations/text/text_settings.h"

#include <algorithm>

namespace zelu {

namespace {

constexpr NumberRange kAlignments{0, 4};  // the highest, 4, is vertical from the right

// FontStyle: 0 plain, 1 bold, 2 italic, 3 bold and italic; anything else plain.
int FontStyle(const TextSettings& s) { return (s.bold ? 1 : 0) + (s.italic ? 2 : 0); }
// Style 3 sets both flags, and FontStyle gives 1 + 2 = 3 back. A stored 7 clears both, so the next
// write stores 0.
void SetFontStyle(TextSettings& s, int style) {
  s.bold = style == 1 || style == 3;
  s.italic = style == 2 || style == 3;
}

}  // namespace

const FieldTable<TextSettings>& TextSettings::Fields() {
  using T = TextSettings;
  // Built once, on the first call. A key added here is both loaded and stored, with no change to
  // Read or Write.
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

int TextSettings::FontIndexIn(const std::vector<std::string>& font_names,
                              std::string_view stand_in) const {
  const int count = static_cast<int>(font_names.size());
  // The unset value -1 fails this test and goes on to the names, as does index 3 in a list of
  // three.
  if (font_index >= 0 && font_index < count) return font_index;
  for (const std::string_view wanted : {std::string_view(kDefaultFontName), stand_in}) {
    // The comparison is exact, including case, and the first of several equal names wins.
    const auto found = std::find(font_names.begin(), font_names.end(), wanted);
    if (found != font_names.end()) return static_cast<int>(found - font_names.begin());
  }
  // Also returned for an empty list, where 0 is not a valid index, so the caller must check the
  // list before using it.
  return 0;
}

TextCommand TextCommandFrom(const TextSettings& s, const std::string& face_name, int sample_width) {
  TextCommand c;
  c.text = s.template_text;
  c.position = s.position;
  c.offset_x = s.offset_x;
  c.offset_y = s.offset_y;
  // Not checked here; DrawTextBlock refuses a width below 1.
  c.source_width = sample_width;
  c.font_name = face_name;
  // The size box holds free text, so "abc" becomes 24 here while the settings keep what was typed.
  c.point_size = ToIntOr(s.font_size, 24);
  c.font_colour = s.font_colour;
  c.smooth = s.smooth;
  c.align = s.align;
  c.bold = s.bold;
  c.italic = s.italic;
  c.underline = s.underline;
  c.strike_out = s.strike_out;
  // An unticked box sends 0, but the settings keep their number: a transparency of 50 is still
  // there when the box is ticked again.
  c.transparency = s.transparency_on ? s.transparency : 0;
  c.rotation = s.rotate_on ? s.rotation : 0;
  c.hollow = s.hollow;
  c.shadow = s.shadow;
  // Copied even when the shadow is off; WriteTextCommand then leaves the offsets and colour out.
  c.shadow_dx = s.shadow_x;
  c.shadow_dy = s.shadow_y;
  c.shadow_colour = s.shadow_colour;
  return c;
}

}  // namespace zelu
