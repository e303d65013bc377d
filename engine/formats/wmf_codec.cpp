/*
 * Plays a Windows metafile's records onto a bitmap, accepting those that copy a DIB and those that
 * leave the drawing unaffected. WmfPlayer::Play first settles the picture size, from the placeable
 * header or by a search through the records, then starts the canvas and walks the records in
 * order. The current window mapping is the state that links them: window records change it, save
 * and restore records stack it, and the DIB records use it to place their pixels. One record that
 * cannot be reproduced fails the whole picture, and DecodeWmf then empties the output.
 */
#include "engine/formats/wmf_codec.h"

#include <vector>

#include "engine/formats/bmp_codec.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/metafile_canvas.h"

namespace zelu {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderSize = 18;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::int64_t kScreenDpi = 96;
constexpr std::size_t kParams = 6;  // record size (words) and function before the parameters

enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRealizePalette = 0x0035,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetRelAbs = 0x0105,
  kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDeleteObject = 0x01F0,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kSetMapperFlags = 0x0231,
  kSelectPalette = 0x0234,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kEscape = 0x0626,
  kDibBitBlt = 0x0940,
  kDibStretchBlt = 0x0B41,
  kStretchDib = 0x0F43,
};

// Records that change nothing this reader draws. The viewport and map mode are the
// player's: the window is always mapped onto the whole picture.
bool IsHarmless(std::uint16_t function) {
  // The window and save/restore records are not listed, because PlayRecord must act on them. A
  // function found in neither place makes the file fail.
  switch (function) {
    case kRealizePalette:
    case kCreatePalette:
    case kSetBkMode:
    case kSetMapMode:
    case kSetRop2:
    case kSetRelAbs:
    case kSetPolyFillMode:
    case kSetStretchBltMode:
    case kSelectObject:
    case kSetTextAlign:
    case kDeleteObject:
    case kSetBkColor:
    case kSetTextColor:
    case kSetViewportOrg:
    case kSetViewportExt:
    case kSetMapperFlags:
    case kSelectPalette:
    case kCreatePenIndirect:
    case kCreateFontIndirect:
    case kCreateBrushIndirect:
    case kEscape:
      return true;
    default:
      return false;
  }
}

// Widened to 64 bits so that sums such as x + dest_width and the size arithmetic cannot overflow.
std::int64_t ParamAt(std::span<const std::uint8_t> record, std::size_t offset) {
  return LoadLe16Signed(record.data() + offset);
}

// Calls visit(function, record) for each record up to the end-of-file record. False when
// a record is malformed, the end record is missing, or visit returns false.
template <typename Visit>
bool ForEachRecord(std::span<const std::uint8_t> records, Visit visit) {
  std::size_t pos = 0;
  while (RangeFits(records.size(), pos, kParams)) {
    // The size field counts 16-bit words; doubling it in 64 bits keeps a huge count from wrapping
    // to a small one.
    const std::uint64_t size = std::uint64_t{LoadLe32(records.data() + pos)} * 2;
    const std::uint16_t function = LoadLe16(records.data() + pos + 4);
    // A record holds at least its own size and function. Without the lower bound a size of 0 would
    // leave pos where it is and loop forever.
    if (size < kParams || !RangeFits(records.size(), pos, size)) return false;
    if (function == kEof) return true;
    if (!visit(function, records.subspan(pos, size))) return false;
    pos += size;
  }
  return false;
}

class WmfPlayer {
 public:
  explicit WmfPlayer(Bitmap& out) : out_(out) {}

  bool Play(std::span<const std::uint8_t> bytes) {
    std::size_t pos = 0;
    std::int64_t width, height;
    // The key decides whether the 22-byte placeable header is there; if not, pos stays 0 and the
    // standard header is read from the start.
    if (bytes.size() >= kPlaceableSize && LoadLe32(bytes.data()) == kPlaceableKey) {
      const std::uint8_t* p = bytes.data();
      const std::int64_t left = LoadLe16Signed(p + 6), top = LoadLe16Signed(p + 8);
      const std::int64_t right = LoadLe16Signed(p + 10), bottom = LoadLe16Signed(p + 12);
      const std::int64_t units_per_inch = LoadLe16(p + 14);
      if (right <= left || bottom <= top || units_per_inch == 0) return false;
      window_ = MetafileMapping{left, top, right - left, bottom - top};
      // Adding half the divisor rounds to the nearest pixel: 1000 units at 1440 per inch give
      // (96000 + 720) / 1440 = 67.
      width = ((right - left) * kScreenDpi + units_per_inch / 2) / units_per_inch;
      height = ((bottom - top) * kScreenDpi + units_per_inch / 2) / units_per_inch;
      pos = kPlaceableSize;
    }
    if (!RangeFits(bytes.size(), pos, kHeaderSize)) return false;
    const std::uint16_t type = LoadLe16(bytes.data() + pos);
    const std::uint16_t header_words = LoadLe16(bytes.data() + pos + 2);
    // The header length is given in words, so 18 bytes must read as 9.
    if ((type != 1 && type != 2) || header_words != kHeaderSize / 2) return false;
    const auto records = bytes.subspan(pos + kHeaderSize);
    // Here pos == 0 means no placeable header, and FindWindow must supply width and height before
    // they are used below.
    if (pos == 0 && !FindWindow(records, width, height)) return false;

    window_.viewport_width = width;
    window_.viewport_height = height;
    if (!canvas_.Start(width, height, out_)) return false;
    // A file that reaches its end record without drawing is also a failure, not a blank picture.
    return ForEachRecord(records, [this](std::uint16_t function,
                                         auto record) { return PlayRecord(function, record); }) &&
           canvas_.drew_anything();
  }

 private:
  // Without a placeable header the window's extent gives the picture's size.
  bool FindWindow(std::span<const std::uint8_t> records, std::int64_t& width,
                  std::int64_t& height) {
    bool found = false;
    // The walk's own result is ignored: the visitor returns false just to stop at the first extent
    // record, and found tells whether that one was usable. An origin met before it is taken along.
    ForEachRecord(records, [&](std::uint16_t function, auto record) {
      if (function == kSetWindowOrg && !found) SetWindow(function, record);
      if (function != kSetWindowExt) return true;
      found = SetWindow(function, record);
      return false;
    });
    width = window_.window_width;
    height = window_.window_height;
    return found && width > 0 && height > 0;
  }

  bool SetWindow(std::uint16_t function, std::span<const std::uint8_t> record) {
    if (record.size() < kParams + 4) return false;
    // Parameters are stored last argument first, so y comes before x.
    const std::int64_t y = ParamAt(record, kParams), x = ParamAt(record, kParams + 2);
    if (function == kSetWindowOrg) {
      window_.window_x = x;
      window_.window_y = y;
      return true;
    }
    // A zero extent gives no scale to map with. Negative extents pass here, but FindWindow refuses
    // them as a picture size.
    if (x == 0 || y == 0) return false;
    window_.window_width = x;
    window_.window_height = y;
    return true;
  }

  bool PlayRecord(std::uint16_t function, std::span<const std::uint8_t> r) {
    if (IsHarmless(function)) return true;
    switch (function) {
      case kSetWindowOrg:
      case kSetWindowExt:
        return SetWindow(function, r);
      case kSaveDc:
        saved_.push_back(window_);
        return true;
      case kRestoreDc: {
        if (r.size() < kParams + 2) return false;
        const std::int64_t relative = ParamAt(r, kParams);
        // The level must be relative and within the stack: -1 is the latest save. Zero, positive
        // levels and levels deeper than the stack fail, so back() below has an element.
        if (relative >= 0 || -relative > static_cast<std::int64_t>(saved_.size())) return false;
        // Drops the saves above the wanted one, which is then restored and removed. With three
        // saved and a level of -2 the stack shrinks to two, the second save is restored and one
        // remains.
        saved_.resize(saved_.size() + relative + 1);
        window_ = saved_.back();
        saved_.pop_back();
        return true;
      }
      case kDibBitBlt:
      case kDibStretchBlt:
      case kStretchDib:
        return PlayDibRecord(function, r);
      default:
        return false;  // draws something this reader cannot
    }
  }

  bool PlayDibRecord(std::uint16_t function, std::span<const std::uint8_t> r) {
    // Parameters follow the raster operation, last argument first.
    std::size_t at = kParams + 4;
    // The length is tested first, so the raster operation is read from within the record. Plain
    // copying is the one operation supported.
    if (r.size() < kParams + 4 || LoadLe32(r.data() + kParams) != kSrcCopy) return false;
    if (function == kStretchDib) {
      if (r.size() < at + 2 || ParamAt(r, at) != 0) return false;  // DIB_RGB_COLORS
      at += 2;
    }
    const bool stretch = function != kDibBitBlt;
    // Six words (source y and x, then destination height, width, y and x) take 12 bytes; the
    // stretching records put source height and width in front, making 16. The bitmap thus starts
    // at byte 22 for kDibBitBlt, 26 for kDibStretchBlt and 28 for kStretchDib, which has the extra
    // usage word.
    const std::size_t dib_at = at + (stretch ? 16 : 12);
    if (r.size() <= dib_at) return false;  // a blit without a bitmap fills with a brush
    DibSource source;
    if (stretch) {
      source.height = ParamAt(r, at);
      source.width = ParamAt(r, at + 2);
      at += 4;
    }
    source.y = ParamAt(r, at);
    source.x = ParamAt(r, at + 2);
    std::int64_t dest_height = ParamAt(r, at + 4), dest_width = ParamAt(r, at + 6);
    const std::int64_t y = ParamAt(r, at + 8), x = ParamAt(r, at + 10);
    if (!stretch) {
      // An unstretched blit stores one size, used for both source and destination.
      source.width = dest_width;
      source.height = dest_height;
    }
    // The kStretchDib record counts source y from the bottom of the bitmap, the two blit records
    // from the top.
    source.y_from_bottom = function == kStretchDib;

    const auto dib = r.subspan(dib_at);
    DibShape shape;
    // The header length is checked against the bytes present because first and subspan below
    // require it to fit.
    if (!ReadDibShape(dib, shape) || shape.header_length > dib.size()) return false;
    // Both corners are mapped, not a corner and a size, so strips that share a window coordinate
    // also share an output edge and rounding opens no gap between them.
    const OutputRect dest{window_.X(x), window_.Y(y), window_.X(x + dest_width),
                          window_.Y(y + dest_height)};
    return canvas_.DrawDib(dib.first(shape.header_length), dib.subspan(shape.header_length), source,
                           dest);
  }

  Bitmap& out_;
  MetafileCanvas canvas_;
  MetafileMapping window_;  // the window mapped onto the whole picture
  std::vector<MetafileMapping> saved_;
};

}  // namespace

// Play may fail after the canvas has started or some records are drawn, so a partial picture is
// discarded here.
bool DecodeWmf(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (WmfPlayer(out).Play(bytes)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
