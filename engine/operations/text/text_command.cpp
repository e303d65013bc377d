/*
 * Writes the add-text command as one line and reads it back from its parsed form. Position, font
 * and style are packed values whose pieces are known only by their order, so writer and reader
 * must change together. The text itself goes through the line-break marker both ways, which keeps
 * the command on a single line.
 */
#include "engine/operations/text/text_command.h"

#include <optional>
#include <vector>

#include "engine/core/file_functions.h"

namespace zelu {

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

// The pieces of a packed value; throws when there are fewer than count.
std::vector<std::string> Fields(const std::string& value, char separator, std::size_t count) {
  std::vector<std::string> fields = SplitPacked(value, separator);
  // Only a shortage is refused; extra pieces stay in the result, and ReadTextCommand does not look
  // at them.
  if (fields.size() < count) throw CommandValueError(value);
  return fields;
}

ColourValue Colour(const std::string& text) {
  const std::optional<ColourValue> colour = ParseColourText(text);
  if (!colour) throw CommandValueError(text);
  return *colour;
}

}  // namespace

std::string WithLineBreakMarkers(std::string_view text) {
  // CR LF must go first; replacing single CRs before it would turn one break into two markers.
  std::string marked = ReplaceAll(text, "\r\n", kLineBreakMarker);
  marked = ReplaceAll(marked, "\r", kLineBreakMarker);
  return ReplaceAll(marked, "\n", kLineBreakMarker);
}

std::string WithLineBreaks(std::string_view marked) {
  return ReplaceAll(marked, kLineBreakMarker, "\n");
}

std::string WriteTextCommand(const TextCommand& c) {
  // Doubling keeps a quote in the text from ending the quoted field: say "hi" is written as say
  // ""hi"".
  std::string line = "t=4,\"Word=" + ReplaceAll(WithLineBreakMarkers(c.text), "\"", "\"\"") + "\"";
  line += ",Pos=" + std::to_string(c.position) + "/" + std::to_string(c.offset_x) + "/" +
          std::to_string(c.offset_y);
  line += ",SrcW=" + std::to_string(c.source_width);
  line += ",\"Font=" + c.font_name + "/" + std::to_string(c.point_size) + "/" +
          FormatColourText(c.font_colour) + "\"";
  line += ",\"FontStyle=" + Flag(c.smooth) + "/";
  // Follows smooth, which is piece 0: align is piece 1, the four font styles 2 to 5, transparency
  // 6, rotation 7 and hollow 8. ReadTextCommand relies on these places. The bools are made int
  // because the list needs a single type.
  for (const int field : {c.align, int{c.bold}, int{c.italic}, int{c.underline}, int{c.strike_out},
                          c.transparency, c.rotation, int{c.hollow}})
    line += std::to_string(field) + "/";
  if (c.shadow) {
    line += "1-" + std::to_string(c.shadow_dx) + "-" + std::to_string(c.shadow_dy) + "-" +
            FormatColourText(c.shadow_colour) + "\"";
  } else {
    // Offsets and colour are dropped when the shadow is off, so a reader gets the defaults of
    // TextCommand for them.
    line += "0\"";
  }
  return line;
}

TextCommand ReadTextCommand(const OperationCommand& command) {
  TextCommand c;
  c.text = WithLineBreaks(command.Value("Word"));
  c.source_width = ToInt(command.Value("SrcW"));

  const std::vector<std::string> pos = Fields(command.Value("Pos"), '/', 3);
  c.position = ToInt(pos[0]);
  c.offset_x = ReadSignedSubValue(pos[1]);
  c.offset_y = ReadSignedSubValue(pos[2]);

  const std::vector<std::string> font = Fields(command.Value("Font"), '/', 3);
  c.font_name = font[0];
  c.point_size = ToIntOr(font[1], 24);
  c.font_colour = Colour(font[2]);

  const std::vector<std::string> style = Fields(command.Value("FontStyle"), '/', 10);
  // For the flags only "1" means on; other text reads as off and does not throw, unlike a bad
  // number.
  c.smooth = style[0] == "1";
  c.align = ToInt(style[1]);
  c.bold = style[2] == "1";
  c.italic = style[3] == "1";
  c.underline = style[4] == "1";
  c.strike_out = style[5] == "1";
  c.transparency = ToInt(style[6]);
  c.rotation = ReadSignedSubValue(style[7]);
  c.hollow = style[8] == "1";
  const std::vector<std::string> shadow = SplitPacked(style[9], '-');
  c.shadow = shadow[0] == "1";
  if (c.shadow) {
    // Checked only with the shadow on, since the off form is a single "0" without offsets or
    // colour.
    if (shadow.size() < 4) throw CommandValueError(style[9]);
    c.shadow_dx = ReadSignedSubValue(shadow[1]);
    c.shadow_dy = ReadSignedSubValue(shadow[2]);
    c.shadow_colour = Colour(shadow[3]);
  }
  return c;
}

}  // namespace zelu
