// Writes the seed corpus of every fuzz target: tiny valid pictures of each layout the
// readers handle, made with the format libraries. Run through fuzz/make-seeds.sh.
#include <array>
#include <filesystem>
#include <string>

#include "fixtures/dng_writer.h"
#include "fixtures/image_writers.h"

namespace fx = zelu::fixtures;

namespace {

// 48 x 32 sensor, brighter to the right, with a preview of the given kind.
fx::Bytes Dng(int orientation, fx::DngPreview preview) {
  fx::DngPicture picture{.width = 48, .height = 32, .orientation = orientation};
  // Each row holds the same ramp from 0 to 80 * 47 = 3760, well within 16 bits.
  for (int i = 0; i < 48 * 32; ++i)
    picture.mosaic.push_back(static_cast<std::uint16_t>(80 * (i % 48)));
  picture.preview = std::move(preview);
  return fx::WriteDng(picture);
}

// The casts keep the low eight bits, so a bx of 5 would give 300 - 256 = 44. The size given here
// must equal that of the picture the samples are written into.
fx::Bytes Rgb(int w, int h) {
  return fx::BlockSamples(w, h, [](int bx, int by) {
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(60 * bx),
                                       static_cast<std::uint8_t>(90 * by), 200};
  });
}

void Put(const std::filesystem::path& folder, const std::string& name, const fx::Bytes& bytes) {
  // An existing folder is no error, so several seeds can go into one folder; a folder that cannot
  // be made throws and ends the run.
  std::filesystem::create_directories(folder);
  fx::WriteFile((folder / name).string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  // The default is relative to the current directory, so without an argument the program has to
  // start in the source tree's top folder.
  const std::filesystem::path root = argc > 1 ? argv[1] : "fuzz/corpus";

  const auto jpeg = root / "jpeg";
  Put(jpeg, "baseline.jpg", fx::WriteJpeg(16, 16, 3, Rgb(16, 16)));
  Put(jpeg, "progressive.jpg", fx::WriteJpeg(16, 24, 3, Rgb(16, 24), {.progressive = true}));
  // One byte per sample: 8 x 8 x 1 = 64 here, and 8 x 8 x 4 = 256 for the four-channel picture
  // below.
  Put(jpeg, "grey.jpg", fx::WriteJpeg(8, 8, 1, fx::Bytes(64, 77)));
  Put(jpeg, "cmyk.jpg", fx::WriteJpeg(8, 8, 4, fx::Bytes(256, 120)));
  // Orientation 6 asks for a quarter turn, so the stored 16 x 8 picture is 8 x 16 when upright;
  // unequal sides make a missed turn visible in the size.
  Put(jpeg, "exif6.jpg",
      fx::WriteJpeg(
          16, 8, 3, Rgb(16, 8),
          {.exif = fx::WriteExif(
               {.orientation = 6, .pixel_width = 16, .pixel_height = 8, .software = "Camera"})}));

  // Bare EXIF blocks, as the carry-over takes them from a source file.
  const auto exif = root / "exif";
  Put(exif, "orientation.exif", fx::WriteExif({}));
  Put(exif, "camera.exif",
      fx::WriteExif(
          {.orientation = 6, .pixel_width = 4000, .pixel_height = 3000, .software = "Camera"}));
  // Covers big-endian fields and an embedded JPEG thumbnail, whose 16 x 8 size agrees with the
  // pixel fields.
  Put(exif, "motorola-thumbnail.exif",
      fx::WriteExif({.orientation = 8,
                     .pixel_width = 16,
                     .pixel_height = 8,
                     .order = EXIF_BYTE_ORDER_MOTOROLA,
                     .thumbnail = fx::WriteJpeg(16, 8, 3, Rgb(16, 8))}));

  // PNG and GIF share a folder because their fuzz target gives every input to both readers.
  const auto png_gif = root / "png_gif";
  Put(png_gif, "rgba.png",
      fx::WritePng({.width = 3,
                    .height = 2,
                    .colour_type = PNG_COLOR_TYPE_RGBA,
                    .rows = fx::Bytes(24, 128)}));
  // Samples of 16 bits take two bytes each: 2 x 2 pixels x 3 channels x 2 bytes = 24.
  Put(png_gif, "deep.png",
      fx::WritePng({.width = 2,
                    .height = 2,
                    .colour_type = PNG_COLOR_TYPE_RGB,
                    .bit_depth = 16,
                    .rows = fx::Bytes(24, 200)}));
  // The one row byte packs four 2-bit indexes, 0, 1, 2 and 3, so every palette entry is used.
  // Alpha is given for two entries only: entry 0 is opaque, entry 1 transparent, and PNG takes the
  // unlisted ones as opaque.
  Put(png_gif, "palette.png",
      fx::WritePng({.width = 4,
                    .height = 1,
                    .colour_type = PNG_COLOR_TYPE_PALETTE,
                    .bit_depth = 2,
                    .rows = {0b00011011},
                    .palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}},
                    .palette_alpha = {255, 0}}));
  // Entries 0 and 3 are the same red, but only index 0 is transparent in the frame below, so
  // transparency has to be decided by index and not by colour. A GIF colour table needs a power of
  // two as its length, here four.
  const std::vector<GifColorType> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}};
  // Three columns starting at 1 fill the 4-wide screen up to its right edge and leave column 0
  // uncovered.
  const fx::GifFrame frame = {.left = 1,
                              .top = 0,
                              .width = 3,
                              .height = 2,
                              .transparent_index = 0,
                              .indexes = {0, 1, 2, 3, 2, 1}};
  Put(png_gif, "animation.gif", fx::WriteGif(4, 2, colours, {frame, frame}));
  // Nine rows give each of the four interlace passes something to hold: the first takes rows 0 and
  // 8, the second row 4, the third 2 and 6, the last the odd rows.
  Put(png_gif, "interlaced.gif",
      fx::WriteGif(2, 9, colours,
                   {{.width = 2, .height = 9, .interlaced = true, .indexes = fx::Bytes(18, 1)}}));

  const auto tiff_jp2 = root / "tiff_jp2";
  Put(tiff_jp2, "rgb.tif",
      fx::WriteTiff({{.width = 3, .height = 2, .samples = fx::Bytes(18, 40)}}));
  // The unequal resolutions describe pixels that are not square; the samples are 2 x 2 x 4 = 16
  // bytes.
  Put(tiff_jp2, "alpha-fax.tif",
      fx::WriteTiff({{.width = 2,
                      .height = 2,
                      .samples_per_pixel = 4,
                      .extra_sample = EXTRASAMPLE_UNASSALPHA,
                      .x_resolution = 204,
                      .y_resolution = 98,
                      .samples = fx::Bytes(16, 90)}}));
  Put(tiff_jp2, "grey.tif",
      fx::WriteTiff({{.width = 4,
                      .height = 1,
                      .samples_per_pixel = 1,
                      .photometric = PHOTOMETRIC_MINISBLACK,
                      .samples = {0, 80, 160, 240}}}));
  // Each component is a plane of its own with width x height samples: three of 16 here, two of 8
  // in the next seed.
  Put(tiff_jp2, "rgb.jp2",
      fx::WriteJpeg2000(4, 4, {fx::Bytes(16, 10), fx::Bytes(16, 20), fx::Bytes(16, 30)}, true));
  Put(tiff_jp2, "grey-alpha.j2k",
      fx::WriteJpeg2000(4, 2, {fx::Bytes(8, 10), fx::Bytes(8, 200)}, false));

  const auto icon = root / "icon";
  fx::Bytes dib24 = fx::IconDibHeader(2, 2, 24, 0);
  // Rows are padded to four bytes, so two 3-byte pixels take 8 bytes and the two rows 16.
  dib24.insert(dib24.end(), {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
  // The 1-bit mask rows are padded to four bytes too. 0x40 has its second bit from the left set,
  // which masks out the second pixel of the second stored row.
  dib24.insert(dib24.end(), {0, 0, 0, 0, 0x40, 0, 0, 0});
  Put(icon, "dib24.ico", fx::IconFile(1, dib24));
  fx::Bytes dib4 = fx::IconDibHeader(2, 2, 4, 2);
  // Two 4-byte palette entries come first, then two pixel rows with two indexes per byte (0x01 is
  // 0 then 1, 0x10 is 1 then 0), then two mask rows, of which the last hides its first pixel: 8 +
  // 8 + 8 bytes.
  dib4.insert(dib4.end(),
              {1, 2, 3, 0, 4, 5, 6, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0});
  Put(icon, "palette.cur", fx::IconFile(2, dib4));
  fx::Bytes dib32 = fx::IconDibHeader(1, 2, 32, 0);
  // Two 4-byte pixels with alpha 0 and 77; the data ends there, with no mask rows.
  dib32.insert(dib32.end(), {1, 2, 3, 0, 4, 5, 6, 77});
  Put(icon, "alpha.ico", fx::IconFile(1, dib32));
  // A whole PNG file stands where the other icons have their DIB.
  Put(icon, "png.ico",
      fx::IconFile(1, fx::WritePng({.width = 2,
                                    .height = 1,
                                    .colour_type = PNG_COLOR_TYPE_RGBA,
                                    .rows = {1, 2, 3, 4, 5, 6, 7, 8}})));

  const auto raw = root / "raw";
  Put(raw, "plain.dng", Dng(1, {}));
  // The preview's 40 x 24 differs from the sensor's 48 x 32, so the size tells which of the two
  // was read.
  Put(raw, "jpeg-preview.dng", Dng(6, {fx::DngPreview::Kind::kJpeg, 40, 24, Rgb(40, 24)}));
  Put(raw, "rgb-preview.dng", Dng(8, {fx::DngPreview::Kind::kRgb, 16, 8, Rgb(16, 8)}));
  return 0;
}
