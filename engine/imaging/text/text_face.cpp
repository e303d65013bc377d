/*
 * Shapes UTF-8 lines with HarfBuzz and paints their glyph outlines into a bitmap through
 * FreeType's span callback. Text is decoded, every character is assigned a face, runs of one face
 * are shaped into glyphs with 26.6 positions, and each outline is then adjusted, placed and filled
 * or stroked. Measuring and drawing share the same shaping step, so their advances agree. Faces
 * load on first use and stay cached, which is why even measuring changes the object's state. The
 * first face that loads supplies the line metrics and decorations for the whole line.
 */
#include "engine/imaging/text/text_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/translate.h"
#include "engine/imaging/text/font_catalogue.h"
#include "engine/imaging/text/utf8_text.h"

namespace zelu {

namespace {

// Given to HarfBuzz as well as FT_Load_Glyph, so that the advances used for placing belong to the
// same unhinted outlines that are painted.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
constexpr FT_Pos kOnePixel = 64;  // 26.6 fixed point

// A face slot filled on demand by Impl::Face. When tried is set and face is still null, loading
// has failed and is not attempted again.
struct LoadedFace {
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  FT_Pos embolden = 0;  // outline growth and extra advance of synthetic bold
  bool transform = false;
  FT_Matrix matrix{};
  bool tried = false;
};

// One shaped glyph, where face is an index into Impl::faces and x already includes the advances of
// the glyphs before it.
struct PlacedGlyph {
  int face;
  unsigned int glyph;
  FT_Pos x;  // from the line's origin, 26.6
  FT_Pos y;
};

struct ShapedLine {
  std::vector<PlacedGlyph> glyphs;
  FT_Pos advance = 0;
};

// Reaches BlendSpans through FreeType's untyped user pointer, so it must outlive the render call.
struct SpanTarget {
  Bitmap* canvas;
  int baseline;  // canvas row boundary the outline's y = 0 lies on
  int grey;
};

// Moves the pixels of a span toward the grey level by the span's coverage.
void BlendSpans(int y, int count, const FT_Span* spans, void* user) {
  const auto& target = *static_cast<const SpanTarget*>(user);
  Bitmap& canvas = *target.canvas;
  // FreeType's y grows upward while canvas rows grow downward. With baseline 11, y = 0 is row 10,
  // the last one above the baseline, and y = -1 is row 11.
  const int row = target.baseline - 1 - y;
  if (row < 0 || row >= canvas.height()) return;
  const int bpp = canvas.bytes_per_pixel();
  std::uint8_t* line = canvas.row(row);
  for (int i = 0; i < count; ++i) {
    const int begin = std::max<int>(spans[i].x, 0);
    const int end = std::min<int>(spans[i].x + spans[i].len, canvas.width());
    const int coverage = spans[i].coverage;
    for (int x = begin; x < end; ++x) {
      std::uint8_t* p = line + x * bpp;
      for (int c = 0; c < 3; ++c) {
        const int change = (target.grey - p[c]) * coverage;
        // Adding 127 with the sign of change makes the truncating division round to nearest in
        // both directions. Going from 0 toward 255 at coverage 128 gives 32767 / 255 = 128, and
        // coverage 255 lands exactly on grey.
        p[c] = static_cast<std::uint8_t>(p[c] + (change + (change >= 0 ? 127 : -127)) / 255);
      }
    }
  }
}

// Rounds a 26.6 value to a whole pixel, halves upward: 96 (1.5 pixels) becomes 128.
FT_Pos RoundToPixel(FT_Pos value) { return (value + kOnePixel / 2) & ~(kOnePixel - 1); }

}  // namespace

// 9 points give 12 pixels, and 8 points give 10.67, rounded to 11. The clamp limits lie outside
// the 1 to 0xFFFF that Impl accepts, so such sizes are refused there.
int PixelsForPoints(int points) {
  // Sizes beyond any face's range stay out of range instead of wrapping around.
  return static_cast<int>(std::clamp(std::lround(points * 96.0 / 72.0), -(1L << 24), 1L << 24));
}

struct TextFace::Impl {
  FontSettings settings;
  std::shared_ptr<const FaceList> list;
  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  // Parallel to list and sized once in the constructor, so pointers returned by Face stay valid
  // until Release.
  std::vector<LoadedFace> faces;
  // Index of the first face that loads; it is 0 or more once construction has succeeded.
  int primary = -1;

  explicit Impl(const FontSettings& font) : settings(font) {
    if (settings.pixel_height < 1 || settings.pixel_height > 0xFFFF)
      throw std::runtime_error(Tr("font size out of range"));
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error(Tr("FreeType not available"));
    try {
      if (FT_Stroker_New(library, &stroker) != 0)
        throw std::runtime_error(Tr("FreeType stroker not available"));
      list = ResolveFaces(settings.name, settings.bold, settings.italic);
      faces.resize(list->size());
      for (int i = 0; i < list->size() && primary < 0; ++i)
        if (Face(i) != nullptr) primary = i;
      if (primary < 0)
        throw std::runtime_error(Format(Tr("no font face for \"%s\""), settings.name.c_str()));
    } catch (...) {
      // The destructor does not run for a constructor that throws, so whatever was created so far
      // has to be released here.
      Release();
      throw;
    }
  }

  ~Impl() { Release(); }

  // Works on a partly built object too. Fonts and faces go before the library they depend on, as
  // does the stroker.
  void Release() {
    for (LoadedFace& loaded : faces) {
      if (loaded.font != nullptr) hb_font_destroy(loaded.font);
      if (loaded.face != nullptr) FT_Done_Face(loaded.face);
    }
    faces.clear();
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    if (library != nullptr) FT_Done_FreeType(library);
    stroker = nullptr;
    library = nullptr;
  }

  // Face i loaded at the size, or nullptr when it cannot be.
  LoadedFace* Face(int i) {
    LoadedFace& loaded = faces[i];
    if (!loaded.tried) {
      // Set before the attempt so that each early return below is remembered as a failure.
      loaded.tried = true;
      const FaceSource& source = list->face(i);
      FT_Face face = nullptr;
      if (FT_New_Face(library, source.file.c_str(), source.index, &face) != 0) return nullptr;
      if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, settings.pixel_height) != 0) {
        FT_Done_Face(face);
        return nullptr;
      }
      loaded.face = face;
      // The pixel size must already be set, because the HarfBuzz font takes its scale from the
      // face. The font holds its own reference to the face, so Release gives up both.
      loaded.font = hb_ft_font_create_referenced(face);
      hb_ft_font_set_load_flags(loaded.font, kLoadFlags);
      // One twenty-fourth of the em height: at 48 pixels the em is 3072 in 26.6, which gives 128,
      // or 2 pixels.
      if (source.embolden)
        loaded.embolden = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
      if (source.slant || source.xx != 1 || source.yy != 1 || source.yx != 0) {
        loaded.transform = true;
        loaded.matrix = {
            static_cast<FT_Fixed>(source.xx * 65536), static_cast<FT_Fixed>(source.xy * 65536),
            static_cast<FT_Fixed>(source.yx * 65536), static_cast<FT_Fixed>(source.yy * 65536)};
      }
    }
    return loaded.face != nullptr ? &loaded : nullptr;
  }

  // List order decides among the faces that cover the character, and a face that fails to load is
  // passed over. Without a match the primary face is used, so the result always indexes a loaded
  // face.
  int FaceFor(char32_t character) {
    for (int i = 0; i < list->size(); ++i)
      if (list->Covers(i, character) && Face(i) != nullptr) return i;
    return primary;
  }

  ShapedLine Shape(const std::u32string& text) {
    std::vector<int> face_of(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) face_of[i] = FaceFor(text[i]);
    ShapedLine line;
    hb_buffer_t* buffer = hb_buffer_create();
    for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
      const int face = face_of[start];
      // Extends the run while the face stays the same: faces 0, 0, 1, 0 make three runs.
      for (end = start + 1; end < text.size() && face_of[end] == face;) ++end;
      hb_buffer_clear_contents(buffer);
      // The whole text is passed with the run as a window into it, so HarfBuzz can see the
      // neighbouring characters as context, for instance for joining letters.
      hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                          static_cast<int>(text.size()), static_cast<unsigned int>(start),
                          static_cast<int>(end - start));
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(faces[face].font, buffer, nullptr, 0);
      unsigned int count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      for (unsigned int g = 0; g < count; ++g) {
        // After shaping, codepoint holds a glyph index of this face, no longer a character.
        line.glyphs.push_back({face, infos[g].codepoint, line.advance + positions[g].x_offset,
                               positions[g].y_offset});
        // HarfBuzz knows nothing of the synthetic bold, so its extra width is added to each
        // glyph's advance here.
        line.advance += positions[g].x_advance + faces[face].embolden;
      }
    }
    hb_buffer_destroy(buffer);
    return line;
  }

  void Render(FT_Outline& outline, const SpanTarget& target) {
    FT_Raster_Params params{};
    params.source = &outline;
    // Direct mode hands coverage spans to BlendSpans instead of filling a bitmap of FreeType's
    // own, so glyphs blend straight into the canvas.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = BlendSpans;
    params.user = const_cast<SpanTarget*>(&target);
    // The canvas in whole pixels, measured upward from the baseline: with height 20 and baseline
    // 11 it spans y from -9 to 11.
    params.clip_box = {0, target.baseline - target.canvas->height(), target.canvas->width(),
                       target.baseline};
    FT_Outline_Render(library, &outline, &params);
  }

  // Fills the outline, or strokes it with a round pen of pen_width pixels.
  void Paint(FT_Outline& outline, const SpanTarget& target, int pen_width) {
    // Glyphs such as a space have an advance but nothing to paint.
    if (outline.n_points == 0) return;
    if (pen_width <= 0) {
      Render(outline, target);
      return;
    }
    // The stroker takes a radius, so a pen 3 pixels wide becomes 96, which is 1.5 pixels in 26.6.
    FT_Stroker_Set(stroker, pen_width * kOnePixel / 2, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    if (FT_Stroker_ParseOutline(stroker, &outline, false) != 0) return;
    FT_UInt points = 0;
    FT_UInt contours = 0;
    if (FT_Stroker_GetCounts(stroker, &points, &contours) != 0) return;
    FT_Outline stroked{};
    if (FT_Outline_New(library, points, static_cast<FT_Int>(contours), &stroked) != 0) return;
    // FT_Outline_New sets the counts to the full capacity, while the export appends after the
    // current counts. They must start at 0 or it would write past the arrays.
    stroked.n_points = 0;
    stroked.n_contours = 0;
    FT_Stroker_Export(stroker, &stroked);
    Render(stroked, target);
    FT_Outline_Done(library, &stroked);
  }

  // A bar across [left, right) whose top edge is top above the baseline (26.6).
  void PaintBar(FT_Pos left, FT_Pos right, FT_Pos top, FT_Pos thickness, const SpanTarget& target,
                int pen_width) {
    top = RoundToPixel(top);
    // Whole-pixel edges keep the bar's top and bottom crisp, and the minimum keeps a thin bar
    // visible at small sizes.
    thickness = std::max(RoundToPixel(thickness), kOnePixel);
    FT_Vector points[4] = {
        {left, top}, {right, top}, {right, top - thickness}, {left, top - thickness}};
    // The element types are taken from FT_Outline itself so that the arrays match whatever the
    // FreeType headers declare.
    std::remove_pointer_t<decltype(FT_Outline::tags)> tags[4] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON,
                                                                 FT_CURVE_TAG_ON, FT_CURVE_TAG_ON};
    // Holds the index of the contour's last point. The arrays live on the stack, so bar must not
    // be passed to FT_Outline_Done.
    std::remove_pointer_t<decltype(FT_Outline::contours)> ends[1] = {3};
    FT_Outline bar{};
    bar.n_points = 4;
    bar.n_contours = 1;
    bar.points = points;
    bar.tags = tags;
    bar.contours = ends;
    Paint(bar, target, pen_width);
  }

  void DrawDecorations(FT_Pos left, FT_Pos right, const SpanTarget& target, int pen_width) {
    FT_Face face = faces[primary].face;
    const FT_Fixed y_scale = face->size->metrics.y_scale;
    const FT_Pos underline_thickness = FT_MulFix(face->underline_thickness, y_scale);
    if (settings.underline) {
      const FT_Pos centre = FT_MulFix(face->underline_position, y_scale);
      // FreeType gives the centre of the underline, while PaintBar wants the top edge. A centre of
      // -96 with thickness 64 gives a top of -64.
      PaintBar(left, right, centre + underline_thickness / 2, underline_thickness, target,
               pen_width);
    }
    if (settings.strike_out) {
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      if (os2 != nullptr && os2->yStrikeoutSize > 0) {
        PaintBar(left, right, FT_MulFix(os2->yStrikeoutPosition, y_scale),
                 FT_MulFix(os2->yStrikeoutSize, y_scale), target, pen_width);
      } else {
        // Faces without the table: a bar at about half the height of a lower-case letter.
        PaintBar(left, right, FT_MulFix(face->units_per_EM, y_scale) * 3 / 10, underline_thickness,
                 target, pen_width);
      }
    }
  }

  void DrawLine(Bitmap& canvas, int x, int y, std::string_view text, std::uint8_t grey,
                int pen_width) {
    const ShapedLine line = Shape(DecodeUtf8(text));
    const SpanTarget target{&canvas, y + Ascent(), grey};
    const FT_Pos origin = static_cast<FT_Pos>(x) * kOnePixel;
    for (const PlacedGlyph& glyph : line.glyphs) {
      const LoadedFace& loaded = faces[glyph.face];
      // Loading overwrites the face's single glyph slot, so the outline must be painted before the
      // next glyph is loaded. The changes below touch only that slot.
      if (FT_Load_Glyph(loaded.face, glyph.glyph, kLoadFlags) != 0 ||
          loaded.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        continue;
      FT_Outline& outline = loaded.face->glyph->outline;
      if (loaded.embolden != 0) FT_Outline_EmboldenXY(&outline, loaded.embolden, loaded.embolden);
      if (loaded.transform) FT_Outline_Transform(&outline, &loaded.matrix);
      // Translation comes last; otherwise the matrix would also act on the glyph's position in the
      // line.
      FT_Outline_Translate(&outline, origin + glyph.x, glyph.y);
      Paint(outline, target, pen_width);
    }
    DrawDecorations(origin, origin + line.advance, target, pen_width);
  }

  int Ascent() const { return static_cast<int>(faces[primary].face->size->metrics.ascender >> 6); }
  int LineHeight() const {
    const FT_Size_Metrics& metrics = faces[primary].face->size->metrics;
    // The descender is negative below the baseline, so subtracting adds its depth: 704 and -192
    // give 896, or 14 pixels.
    return static_cast<int>((metrics.ascender - metrics.descender) >> 6);
  }
};

TextFace::TextFace(const FontSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
TextFace::~TextFace() = default;

int TextFace::ascent() const { return impl_->Ascent(); }
int TextFace::line_height() const { return impl_->LineHeight(); }

int TextFace::TextWidth(std::string_view text) {
  // Rounds to the nearest pixel: an advance of 100 (1.56 pixels) gives 2. The pen width of stroked
  // text is not included.
  return static_cast<int>((impl_->Shape(DecodeUtf8(text)).advance + kOnePixel / 2) >> 6);
}

bool TextFace::HasGlyph(char32_t character) {
  for (int i = 0; i < impl_->list->size(); ++i) {
    if (!impl_->list->Covers(i, character)) continue;
    const LoadedFace* loaded = impl_->Face(i);
    // The face itself is asked as well, since coverage in the list alone is not taken as proof; a
    // miss moves on to the next face.
    if (loaded != nullptr && FT_Get_Char_Index(loaded->face, character) != 0) return true;
  }
  return false;
}

void TextFace::DrawLine(Bitmap& canvas, int x, int y, std::string_view text, std::uint8_t grey,
                        int pen_width) {
  impl_->DrawLine(canvas, x, y, text, grey, pen_width);
}

}  // namespace zelu
