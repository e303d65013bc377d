// Section "BatchWord" of Zelu2.ini: what the add-text dialog shows when it opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/colour_text.h"
#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/operations/text/text_command.h"

namespace zelu {

inline constexpr const char* kTextSection = "BatchWord";
inline constexpr const char* kDefaultFontName = "Microsoft Sans Serif";

struct TextSettings {
  std::string template_text;  // Template; line breaks as "\n" (the marker in the file)
  int position = 8;           // TextPosition
  int offset_x = 0;           // OffsetX
  int offset_y = 0;           // OffsetY
  int font_index = -1;        // FontName: an index into the font list; -1 when not stored
  bool bold = false;          // FontStyle: 0 plain, 1 bold, 2 italic, 3 bold and italic
  bool italic = false;
  std::string font_size = "24";        // FontSize: the size box's text
  int align = 1;                       // TextAlign 0..4; other stored values read as 4
  ColourValue font_colour = 0xFF0000;  // FontColor, clBlue
  bool smooth = true;                  // Smooth
  bool transparency_on = false;        // Transparency
  int transparency = 50;               // CalTransparency, percent
  bool rotate_on = false;              // Rotate
  int rotation = 0;                    // RotateDegree
  bool underline = false;              // Underline
  bool strike_out = false;             // StrikeOut
  bool hollow = false;                 // CenterBlank
  bool shadow = false;                 // Shadow
  int shadow_x = 1;                    // ShadowOffSetX
  int shadow_y = 1;                    // ShadowOffSetY
  ColourValue shadow_colour = 0;       // ShadowColor, clBlack

  static const FieldTable<TextSettings>& Fields();
  static TextSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;

  // The entry of font_names to select: font_index when it lies in the list, else
  // kDefaultFontName's entry, else stand_in's (the face that takes its place on this
  // system), else 0.
  int FontIndexIn(const std::vector<std::string>& font_names, std::string_view stand_in) const;

  bool operator==(const TextSettings&) const = default;
};

// The command the dialog's OK builds from its settings: face_name is the name of the
// chosen font entry, sample_width the width of the picture the text was laid out on. A
// size that is not a number gives 24; transparency and rotation count only when ticked.
TextCommand TextCommandFrom(const TextSettings& settings, const std::string& face_name,
                            int sample_width);

}  // namespace zelu
