// One font at one size, for measuring and drawing lines of text into grey masks:
// FreeType glyphs shaped by HarfBuzz, with faces found through fontconfig and a fallback
// face for every character the chosen face lacks. Each TextFace owns its own FreeType
// library, so faces are never shared between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/bitmap.h"

namespace zelu {

struct FontSettings {
  std::string name = "Microsoft Sans Serif";
  int pixel_height = 11;  // height of the em square in pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
};

// A point size in pixels at the 96 dots per inch of the screen the texts are designed on.
int PixelsForPoints(int points);

class TextFace {
 public:
  // Throws std::runtime_error when no face can be loaded at that size.
  explicit TextFace(const FontSettings& settings);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  // From the top of a line to its baseline, and from top to bottom, in whole pixels.
  int ascent() const;
  int line_height() const;

  // The advance of the shaped line in pixels.
  int TextWidth(std::string_view text);
  // Whether the chosen face or one of its fallbacks has a glyph for the character.
  bool HasGlyph(char32_t character);

  // Draws one line (no line breaks) with the top-left corner of its line box at (x, y):
  // every channel under a glyph moves toward grey by the glyph's coverage. pen_width 0
  // fills the glyphs; above 0 their outlines are stroked with a round pen of that width.
  // Underline and strike-out are drawn the same way. Parts outside canvas are clipped.
  void DrawLine(Bitmap& canvas, int x, int y, std::string_view text, std::uint8_t grey,
                int pen_width);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelu
