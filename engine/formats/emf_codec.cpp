/*
 * Walks a chain of typed records in file order, keeps a small device-context state from them, and
 * copies the bitmaps they carry onto a canvas. Play sizes the canvas from the header and hands the
 * records to PlayRecord. Mapping records alter state_; blit records check their fields, turn the
 * destination into output pixels with Map and pass the bitmap on through Draw. State set by one
 * record governs the later ones, so order matters. A record type not handled here fails the whole
 * decode instead of giving a partial picture.
 */
#include "engine/formats/emf_codec.h"

#include <vector>

#include "engine/formats/byte_access.h"
#include "engine/formats/metafile_canvas.h"

namespace zelu {

namespace {

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kLeastHeaderSize = 88;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kDibRgbColors = 0;

enum Record : std::uint32_t {
  kHeader = 1,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kSetBrushOrgEx = 13,
  kEof = 14,
  kSetMapperFlags = 16,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetRop2 = 20,
  kSetStretchBltMode = 21,
  kSetTextAlign = 22,
  kSetColorAdjustment = 23,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kSelectPalette = 48,
  kCreatePalette = 49,
  kRealizePalette = 52,
  kSetArcDirection = 57,
  kSetMiterLimit = 58,
  kGdiComment = 70,
  kBitBlt = 76,
  kStretchBlt = 77,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kSetIcmMode = 98,
};

constexpr std::uint32_t kMapModeText = 1;
constexpr std::uint32_t kMapModeIsotropic = 7;
constexpr std::uint32_t kMapModeAnisotropic = 8;

// Records that change nothing this reader draws.
bool IsHarmless(std::uint32_t type) {
  // Pens, brushes, fonts and text colours count as harmless because the records that would draw
  // with them are refused in PlayRecord.
  switch (type) {
    case kSetBrushOrgEx:
    case kSetMapperFlags:
    case kSetBkMode:
    case kSetPolyFillMode:
    case kSetRop2:
    case kSetStretchBltMode:
    case kSetTextAlign:
    case kSetColorAdjustment:
    case kSetTextColor:
    case kSetBkColor:
    case kSelectObject:
    case kCreatePen:
    case kCreateBrushIndirect:
    case kDeleteObject:
    case kSelectPalette:
    case kCreatePalette:
    case kRealizePalette:
    case kSetArcDirection:
    case kSetMiterLimit:
    case kGdiComment:
    case kExtCreateFontIndirectW:
    case kSetIcmMode:
      return true;
    default:
      return false;
  }
}

// The device context state the records change: map mode and window and viewport.
struct DcState {
  std::uint32_t map_mode = kMapModeText;
  MetafileMapping mapping;  // used in the isotropic and anisotropic modes
};

class EmfPlayer {
 public:
  EmfPlayer(std::span<const std::uint8_t> bytes, Bitmap& out) : bytes_(bytes), out_(out) {}

  bool Play() {
    if (bytes_.size() < kLeastHeaderSize || LoadLe32(bytes_.data()) != kHeader ||
        LoadLe32(bytes_.data() + 40) != kSignature)
      return false;
    // Bounds: inclusive device pixels of the picture.
    bounds_left_ = LoadLe32Signed(bytes_.data() + 8);
    bounds_top_ = LoadLe32Signed(bytes_.data() + 12);
    // Both edges belong to the picture, so left 0 and right 99 give 100 pixels. The sum is done in
    // 64 bits because two 32-bit edges can lie further apart than 32 bits hold.
    const std::int64_t width = std::int64_t{LoadLe32Signed(bytes_.data() + 16)} - bounds_left_ + 1;
    const std::int64_t height = std::int64_t{LoadLe32Signed(bytes_.data() + 20)} - bounds_top_ + 1;
    if (!canvas_.Start(width, height, out_)) return false;

    std::size_t pos = 0;
    // The walk starts at offset 0, so the header itself is played as the first record.
    while (RangeFits(bytes_.size(), pos, 8)) {
      const std::uint32_t type = LoadLe32(bytes_.data() + pos);
      const std::uint32_t size = LoadLe32(bytes_.data() + pos + 4);
      // The size includes the 8-byte prefix; a size of 0 would otherwise keep pos in place
      // forever. Records are whole 32-bit words.
      if (size < 8 || size % 4 != 0 || !RangeFits(bytes_.size(), pos, size)) return false;
      if (type == kEof) return canvas_.drew_anything();
      if (!PlayRecord(type, bytes_.subspan(pos, size))) return false;
      pos += size;
    }
    return false;  // no end-of-file record: truncated
  }

 private:
  bool PlayRecord(std::uint32_t type, std::span<const std::uint8_t> r) {
    if (IsHarmless(type)) return true;
    const std::uint8_t* p = r.data();
    switch (type) {
      case kHeader:
        // A header is accepted only at the very start; a second one further on fails the decode.
        return p == bytes_.data();
      case kSetMapMode: {
        if (r.size() < 12) return false;
        const std::uint32_t mode = LoadLe32(p + 8);
        if (mode != kMapModeText && mode != kMapModeIsotropic && mode != kMapModeAnisotropic)
          return false;
        state_.map_mode = mode;
        return true;
      }
      case kSetWindowExtEx:
      case kSetWindowOrgEx:
      case kSetViewportExtEx:
      case kSetViewportOrgEx:
        return SetMappingPart(type, r);
      case kSaveDc:
        saved_.push_back(state_);
        return true;
      case kRestoreDc: {
        if (r.size() < 12) return false;
        const std::int32_t relative = LoadLe32Signed(p + 8);
        // Only relative restores are taken: -1 is the latest save, and one reaching below the
        // oldest fails. Negating in 64 bits keeps the lowest 32-bit value from overflowing.
        if (relative >= 0 || -std::int64_t{relative} > static_cast<std::int64_t>(saved_.size()))
          return false;
        // Drops the saves above the wanted one, then takes that one off too. With 3 saved and
        // relative -2 the size becomes 2, saved_[1] is restored and 1 save remains.
        saved_.resize(saved_.size() + relative + 1);
        state_ = saved_.back();
        saved_.pop_back();
        return true;
      }
      case kBitBlt:
      case kStretchBlt:
        return PlayBlt(type, r);
      case kStretchDiBits:
        return PlayStretchDiBits(r);
      default:
        return false;  // draws something this reader cannot
    }
  }

  bool SetMappingPart(std::uint32_t type, std::span<const std::uint8_t> r) {
    if (r.size() < 16) return false;
    const std::int64_t x = LoadLe32Signed(r.data() + 8);
    const std::int64_t y = LoadLe32Signed(r.data() + 12);
    MetafileMapping& m = state_.mapping;
    switch (type) {
      case kSetWindowExtEx:
        // The window extent is the divisor of the window-to-viewport scale, so zero is refused in
        // either direction.
        if (x == 0 || y == 0) return false;
        m.window_width = x;
        m.window_height = y;
        break;
      case kSetWindowOrgEx:
        m.window_x = x;
        m.window_y = y;
        break;
      case kSetViewportExtEx:
        m.viewport_width = x;
        m.viewport_height = y;
        break;
      default:
        m.viewport_x = x;
        m.viewport_y = y;
    }
    return true;
  }

  // Logical coordinates to output pixels: device pixels less the bounds' corner.
  OutputRect Map(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) const {
    // In text mode a fresh mapping stands in for the stored one, which is kept for when a later
    // record switches the mode.
    MetafileMapping m;
    if (state_.map_mode != kMapModeText) m = state_.mapping;
    // Both corners are mapped, not a corner and a size, so rectangles that touch in logical units
    // share the same output edge.
    return OutputRect{m.X(x) - bounds_left_, m.Y(y) - bounds_top_, m.X(x + width) - bounds_left_,
                      m.Y(y + height) - bounds_top_};
  }

  // The DIB a record carries at the offsets it gives, relative to the record's start.
  bool Draw(std::span<const std::uint8_t> r, std::size_t offsets_at, const DibSource& source,
            const OutputRect& dest) {
    // offsets_at points at four 32-bit fields: header offset, header size, bits offset, bits size.
    // The callers have checked that the record reaches past them: 84 + 16 = 100 and 48 + 16 = 64.
    const std::uint8_t* p = r.data() + offsets_at;
    const std::uint32_t header_at = LoadLe32(p), header_size = LoadLe32(p + 4);
    const std::uint32_t bits_at = LoadLe32(p + 8), bits_size = LoadLe32(p + 12);
    // Both ranges are tested against the record, not the file, so a bitmap cannot reach into a
    // neighbouring record.
    if (!RangeFits(r.size(), header_at, header_size) || !RangeFits(r.size(), bits_at, bits_size))
      return false;
    return canvas_.DrawDib(r.subspan(header_at, header_size), r.subspan(bits_at, bits_size), source,
                           dest);
  }

  bool PlayBlt(std::uint32_t type, std::span<const std::uint8_t> r) {
    const bool stretch = type == kStretchBlt;
    if (r.size() < (stretch ? 108u : 100u)) return false;
    const std::uint8_t* p = r.data();
    const std::int64_t dest_width = LoadLe32Signed(p + 32), dest_height = LoadLe32Signed(p + 36);
    // A blit without a bitmap fills with a brush; only plain copies are drawn.
    if (LoadLe32(p + 40) != kSrcCopy || LoadLe32(p + 80) != kDibRgbColors || LoadLe32(p + 88) == 0)
      return false;
    // A plain blit stores no source size: it copies one to one, so the destination size is used.
    const DibSource source{LoadLe32Signed(p + 44), LoadLe32Signed(p + 48),
                           stretch ? LoadLe32Signed(p + 100) : dest_width,
                           stretch ? LoadLe32Signed(p + 104) : dest_height, false};
    return Draw(r, 84, source,
                Map(LoadLe32Signed(p + 24), LoadLe32Signed(p + 28), dest_width, dest_height));
  }

  bool PlayStretchDiBits(std::span<const std::uint8_t> r) {
    if (r.size() < 80) return false;
    const std::uint8_t* p = r.data();
    if (LoadLe32(p + 64) != kDibRgbColors || LoadLe32(p + 68) != kSrcCopy) return false;
    const DibSource source{LoadLe32Signed(p + 32), LoadLe32Signed(p + 36), LoadLe32Signed(p + 40),
                           LoadLe32Signed(p + 44), true};
    return Draw(r, 48, source,
                Map(LoadLe32Signed(p + 24), LoadLe32Signed(p + 28), LoadLe32Signed(p + 72),
                    LoadLe32Signed(p + 76)));
  }

  std::span<const std::uint8_t> bytes_;
  Bitmap& out_;
  MetafileCanvas canvas_;
  std::int64_t bounds_left_ = 0, bounds_top_ = 0;
  DcState state_;
  std::vector<DcState> saved_;
};

}  // namespace

bool DecodeEmf(std::span<const std::uint8_t> bytes, Bitmap& out) {
  // The canvas works on out while records are still being played, so a later failure can leave it
  // partly drawn; it is emptied here.
  if (EmfPlayer(bytes, out).Play()) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
