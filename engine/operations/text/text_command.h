// The add-text command (t=4): its fields, the writer that makes the command line from
// them and the reader the executor uses.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/colour_text.h"
#include "engine/core/command_text.h"

namespace zelu {

// Line breaks travel inside commands and settings as this marker.
inline constexpr const char* kLineBreakMarker = ">`^";

// Every line break (CR LF, CR or LF) replaced by the marker, and back to "\n".
std::string WithLineBreakMarkers(std::string_view text);
std::string WithLineBreaks(std::string_view marked);

struct TextCommand {
  std::string text;  // the template; line breaks as "\n" (or CR LF)
  int position = 8;  // anchor code 0..8
  int offset_x = 0;  // offsets in pixels of the sample picture
  int offset_y = 0;
  int source_width = 0;  // width of the sample picture
  std::string font_name;
  int point_size = 24;
  ColourValue font_colour = 0xFF0000;  // clBlue
  bool smooth = true;
  int align = 1;  // 0 left, 1 centre, 2 right, 3 and 4 vertical
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  int transparency = 0;  // percent; 0 when transparent text is off
  int rotation = 0;      // degrees; 0 when rotation is off
  bool hollow = false;
  bool shadow = false;
  int shadow_dx = 1;
  int shadow_dy = 1;
  ColourValue shadow_colour = 0;  // clBlack
};

// t=4,"Word=T",Pos=P/X/Y,SrcW=W,"Font=N/S/C","FontStyle=F": line breaks of the text
// become the marker and double quotes are doubled.
std::string WriteTextCommand(const TextCommand& command);

// Reads the fields of a parsed command; the text comes back with "\n" for the markers.
// A missing or malformed number, too few packed fields or an unreadable colour throw
// CommandValueError; a font size that is not a number reads as 24.
TextCommand ReadTextCommand(const OperationCommand& command);

}  // namespace zelu
