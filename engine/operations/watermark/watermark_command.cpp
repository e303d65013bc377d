/*
 * Translates the watermark between its structs and its command text. The writer joins the pieces
 * with "/" and, inside the effects, "-"; the readers split at the same signs and take the pieces
 * by index, so both sides must keep one order. Transparency and rotation have no flag in the text:
 * zero stands for off, and the readers derive the switch from the number.
 */
#include "engine/operations/watermark/watermark_command.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace zelu {

namespace {

std::string Number(int value) { return std::to_string(value); }
std::string Flag(bool on) { return on ? "1" : "0"; }

// The value quoted as one item: every double quote doubled.
std::string Quoted(std::string_view item) {
  std::string quoted = "\"";
  for (const char c : item) {
    quoted += c;
    // The text a"b comes out as "a""b" with its enclosing quotes.
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The piece at index, empty when the value has fewer pieces.
std::string PieceAt(const std::vector<std::string>& pieces, std::size_t index) {
  // Lets the readers index without checking the count; a short value reaches the number and colour
  // parsers as empty text.
  return index < pieces.size() ? pieces[index] : std::string();
}

ColourValue ReadColour(const std::string& text) {
  const std::optional<ColourValue> colour = ParseColourText(text);
  // The exception carries the text that failed, and no default colour is put in its place.
  if (!colour) throw CommandValueError(text);
  return *colour;
}

// Splits at "/" first, then the last three groups at "-". A negative shadow offset must therefore
// arrive with its minus already replaced, or its sign would be taken for a separator.
StampEffects ReadEffects(std::string_view text) {
  const std::vector<std::string> groups = SplitPacked(text, '/');
  const std::vector<std::string> flip = SplitPacked(PieceAt(groups, 3), '-');
  const std::vector<std::string> shadow = SplitPacked(PieceAt(groups, 4), '-');
  const std::vector<std::string> key = SplitPacked(PieceAt(groups, 5), '-');
  StampEffects effects;
  effects.mode = ReadSignedSubValue(PieceAt(groups, 0));
  effects.transparency = ReadSignedSubValue(PieceAt(groups, 1));
  // A negative transparency leaves the effect off, whereas a rotation of either sign switches
  // turning on.
  effects.transparency_on = effects.transparency > 0;
  effects.rotation = ReadSignedSubValue(PieceAt(groups, 2));
  effects.rotate_on = effects.rotation != 0;
  // Just the text "1" switches a flag on; other text, or a missing piece, means off without an
  // error.
  effects.flip_on = PieceAt(flip, 0) == "1";
  effects.flip_kind = ReadSignedSubValue(PieceAt(flip, 1));
  effects.shadow_on = PieceAt(shadow, 0) == "1";
  effects.shadow_x = ReadSignedSubValue(PieceAt(shadow, 1));
  effects.shadow_y = ReadSignedSubValue(PieceAt(shadow, 2));
  effects.shadow_colour = ReadColour(PieceAt(shadow, 3));
  effects.key_on = PieceAt(key, 0) == "1";
  effects.key_colour = ReadColour(PieceAt(key, 1));
  return effects;
}

}  // namespace

std::string WriteWatermarkCommand(const WatermarkCommand& command) {
  const WatermarkDesign& design = command.design;
  const StampAttributes& attributes = command.attributes;
  const StampEffects& e = design.effects;
  // A value that is switched off is written as 0, so its number is lost: 50 percent switched off
  // reads back as 0 and off. Flip, shadow and key colour keep their values beside their flags.
  return "t=5," + Quoted("File=" + design.stamp_path) + ",SrcW=" + Number(design.sample_width) +
         ",Attr=" + Number(attributes.size_percent) + "/" + Number(attributes.position) + "/" +
         Number(attributes.offset_x) + "/" + Number(attributes.offset_y) +
         ",Eff=" + Number(e.mode) + "/" + Number(e.transparency_on ? e.transparency : 0) + "/" +
         Number(e.rotate_on ? e.rotation : 0) + "/" + Flag(e.flip_on) + "-" + Number(e.flip_kind) +
         "/" + Flag(e.shadow_on) + "-" + Number(e.shadow_x) + "-" + Number(e.shadow_y) + "-" +
         FormatColourText(e.shadow_colour) + "/" + Flag(e.key_on) + "-" +
         FormatColourText(e.key_colour);
}

WatermarkCommand ReadWatermarkCommand(const OperationCommand& command) {
  // Braces evaluate from left to right, so a faulty design is reported before faulty attributes.
  return {ReadWatermarkDesign(command), ReadStampAttributes(command)};
}

WatermarkDesign ReadWatermarkDesign(const OperationCommand& command) {
  WatermarkDesign design;
  design.stamp_path = command.Value("File");
  // Kept as text so that the exception can show the width as it was written.
  const std::string sample_width = command.Value("SrcW");
  design.sample_width = ToInt(sample_width);
  // Sizes and offsets are scaled by picture width / sample width.
  if (design.sample_width < 1) throw CommandValueError(sample_width);
  design.effects = ReadEffects(command.Value("Eff"));
  return design;
}

StampAttributes ReadStampAttributes(const OperationCommand& command) {
  const std::vector<std::string> fields = SplitPacked(command.Value("Attr"), '/');
  StampAttributes attributes;
  attributes.size_percent = ReadSignedSubValue(PieceAt(fields, 0));
  attributes.position = ReadSignedSubValue(PieceAt(fields, 1));
  attributes.offset_x = ReadSignedSubValue(PieceAt(fields, 2));
  attributes.offset_y = ReadSignedSubValue(PieceAt(fields, 3));
  return attributes;
}

}  // namespace zelu
