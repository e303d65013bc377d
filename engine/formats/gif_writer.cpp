#include "engine/formats/gif_writer.h"

#include <gif_lib.h>

#include <memory>

#include "engine/formats/gif_palette.h"
#include "engine/formats/stucki_dither.h"

namespace zelu {

namespace {

int AppendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {  // no exception may cross giflib's C frames
    return 0;
  }
  return length;
}

// giflib wants a colour table of 2, 4, ... 256 entries; the unused ones stay black.
int TableSizeFor(int colours) {
  int size = 2;
  while (size < colours) size *= 2;
  return size;
}

}  // namespace

bool EncodeGif(const Bitmap& bitmap, int palette_choice, std::vector<std::uint8_t>& out) {
  out.clear();
  const int width = bitmap.width();
  const int height = bitmap.height();
  if (width > 0xFFFF || height > 0xFFFF) return false;
  const std::vector<PaletteColour> palette = GifPaletteFor(bitmap, palette_choice);
  std::vector<std::uint8_t> indexes = DitherStucki(bitmap, palette);

  std::vector<GifColorType> table(static_cast<std::size_t>(TableSizeFor(palette.size())));
  for (std::size_t i = 0; i < palette.size(); ++i)
    table[i] = {palette[i].red, palette[i].green, palette[i].blue};
  std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> colour_map(
      GifMakeMapObject(static_cast<int>(table.size()), table.data()), GifFreeMapObject);
  if (!colour_map) return false;

  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendToBuffer, &error);
  if (gif == nullptr) return false;
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, colour_map.get()) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y) {
    // giflib masks the line in place to the table's bit depth.
    ok = EGifPutLine(gif, indexes.data() + static_cast<std::size_t>(y) * width, width) == GIF_OK;
  }
  // Closing writes the trailer and frees gif whatever the outcome.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  return ok;
}

}  // namespace zelu
