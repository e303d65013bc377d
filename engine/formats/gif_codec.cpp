/*
 * Decodes a GIF held in memory into a 24-bit bitmap. DecodeGif opens giflib on a MemoryReader,
 * ReadFirstFrame walks the records and fills a FirstFrame, and PaintFrame turns its palette
 * indexes into pixels on a white canvas. The walk goes on past the first image only to learn
 * whether a second follows, because that answer decides both the canvas size and how transparency
 * is matched. Nothing is written to the caller's bitmap until the frame has been read and the
 * canvas size accepted.
 */
#include "engine/formats/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/pixel_limit.h"

namespace zelu {

namespace {

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  // pos stays within the buffer, so the subtraction cannot wrap. Near the end of the data giflib
  // gets fewer bytes than it asked for, which it takes as a read error.
  const std::size_t n =
      std::min(static_cast<std::size_t>(std::max(length, 0)), reader->bytes.size() - reader->pos);
  if (n > 0) std::memcpy(buffer, reader->bytes.data() + reader->pos, n);
  reader->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

struct FirstFrame {
  int left = 0, top = 0, width = 0, height = 0;
  int transparent_index = NO_TRANSPARENT_COLOR;
  std::array<GifColorType, 256> colours{};  // black past the colour map's end
  int colour_count = 0;
  std::vector<GifPixelType> indexes;  // width * height, rows in display order
};

bool SkipExtension(GifFileType* gif, int* transparent_index) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // giflib puts the sub-block's length in block[0] and its data behind it. A control block without
  // the transparency flag yields NO_TRANSPARENT_COLOR and so clears an index set by an earlier
  // one.
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
    GraphicsControlBlock gcb;
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
      *transparent_index = gcb.TransparentColor;
  }
  // The remaining sub-blocks have to be consumed, or the next DGifGetRecordType would start in the
  // middle of this extension.
  while (block != nullptr)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

bool ReadFrame(GifFileType* gif, FirstFrame& frame) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& desc = gif->Image;
  if (!WithinPixelLimit(desc.Width, desc.Height)) return false;
  const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (map == nullptr || map->Colors == nullptr) return false;
  frame.left = desc.Left;
  frame.top = desc.Top;
  frame.width = desc.Width;
  frame.height = desc.Height;
  frame.colour_count = std::clamp(map->ColorCount, 0, 256);
  // Indexes are 8-bit, so a table of 256 lets any pixel value be looked up without a range check.
  std::copy_n(map->Colors, frame.colour_count, frame.colours.begin());
  frame.indexes.resize(static_cast<std::size_t>(frame.width) * frame.height);

  // Interlaced rows arrive in four passes.
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  // For 10 interlaced rows the passes fill 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
  for (int pass = 0; pass < passes; ++pass) {
    const int start = desc.Interlace ? kStart[pass] : 0;
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int y = start; y < frame.height; y += step) {
      GifPixelType* row = frame.indexes.data() + static_cast<std::size_t>(y) * frame.width;
      if (DGifGetLine(gif, row, frame.width) == GIF_ERROR) return false;
    }
  }
  return true;
}

// Reads up to the first frame and reports whether a second one follows. A file that
// breaks after a complete first frame counts as a single frame.
bool ReadFirstFrame(GifFileType* gif, FirstFrame& frame, bool* animated) {
  bool have_frame = false;
  int transparent_index = NO_TRANSPARENT_COLOR;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (DGifGetRecordType(gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE) {
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (have_frame) {
        *animated = true;
        return true;
      }
      if (!ReadFrame(gif, frame)) return false;
      // Copied now, since an extension after the frame may overwrite the local index before the
      // walk ends.
      frame.transparent_index = transparent_index;
      have_frame = true;
    } else if (type == EXTENSION_RECORD_TYPE) {
      if (!SkipExtension(gif, &transparent_index)) return have_frame;
    } else {
      break;
    }
  }
  *animated = false;
  return have_frame;
}

bool SameColour(const GifColorType& a, const GifColorType& b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

// Paints the frame at (origin_x, origin_y) on out, already white where it matters; palette
// entries marked in see_through are left unpainted.
void PaintFrame(const FirstFrame& frame, const std::array<bool, 256>& see_through, int origin_x,
                int origin_y, Bitmap& out) {
  for (int y = 0; y < frame.height; ++y) {
    const GifPixelType* index = frame.indexes.data() + static_cast<std::size_t>(y) * frame.width;
    std::uint8_t* dst = out.row(origin_y + y) + 3 * origin_x;
    for (int x = 0; x < frame.width; ++x, dst += 3) {
      const GifPixelType i = index[x];
      if (see_through[i]) continue;
      dst[0] = frame.colours[i].Blue;
      dst[1] = frame.colours[i].Green;
      dst[2] = frame.colours[i].Red;
    }
  }
}

}  // namespace

bool DecodeGif(std::span<const std::uint8_t> bytes, Bitmap& out) {
  // reader is declared before gif so that it outlives the handle that points to it.
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return false;

  FirstFrame frame;
  bool animated = false;
  if (!ReadFirstFrame(gif.get(), frame, &animated)) return false;

  const int t = frame.transparent_index;
  const bool has_transparency = t >= 0 && t < frame.colour_count;
  std::array<bool, 256> see_through{};
  int width = frame.width, height = frame.height, origin_x = 0, origin_y = 0;
  if (animated) {
    // Compares colours rather than indexes: if entries 3 and 7 are the same red and t is 3, both
    // stay white. When the transparent colour is black, the entries past the map match too.
    if (has_transparency)
      for (int i = 0; i < 256; ++i) see_through[i] = SameColour(frame.colours[i], frame.colours[t]);
  } else {
    if (has_transparency) see_through[t] = true;
    origin_x = frame.left;
    origin_y = frame.top;
    // The canvas grows when the frame sticks out of the screen: a screen 100 wide with a 90-wide
    // frame at 20 gives 110.
    width = std::max(gif->SWidth, frame.left + frame.width);
    height = std::max(gif->SHeight, frame.top + frame.height);
  }
  // ReadFrame checked only the frame; the screen and the offset can make the canvas larger.
  if (!WithinPixelLimit(width, height)) return false;
  out.Reset(width, height, 24);
  out.Fill(255, 255, 255);
  PaintFrame(frame, see_through, origin_x, origin_y, out);
  return true;
}

}  // namespace zelu
