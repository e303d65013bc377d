/*
 * Writes a short text header and then the rows from top to bottom, each converted into one reused
 * line buffer and appended to the output. The extension picks both the header's magic and the row
 * conversion, so the two choices must stay in step.
 */
#include "engine/formats/pnm_writer.h"

#include <span>
#include <string>

#include "engine/formats/bilevel_rows.h"
#include "engine/formats/byte_writer.h"
#include "engine/formats/file_types.h"

namespace zelu {

bool EncodePnm(const Bitmap& bitmap, std::string_view output_path, std::vector<std::uint8_t>& out) {
  const std::string extension = LowerExtension(output_path);
  const int width = bitmap.width();
  const char* magic = extension == ".pbm" ? "P4" : extension == ".pgm" ? "P5" : "P6";
  std::string header = std::string(magic) + "\n" + std::to_string(width) + " " +
                       std::to_string(bitmap.height()) + "\n";
  // Bilevel files have no maximum value. A 640 by 480 colour picture gets a 15-byte header, its
  // last newline being the separator before the raster.
  if (extension != ".pbm") header += "255\n";
  // Replaces what out held; the writer then appends behind the header.
  out.assign(header.begin(), header.end());
  ByteWriter writer(out);
  std::vector<std::uint8_t> line;
  if (extension == ".pbm") {
    line.resize(static_cast<std::size_t>(BilevelRowBytes(width)));
    for (int y = 0; y < bitmap.height(); ++y) {
      PackBilevelRow(bitmap.row(y), width, /*light_bit=*/0, line.data());  // 1 is black
      writer.Bytes(line);
    }
  } else if (extension == ".pgm") {
    line.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < bitmap.height(); ++y) {
      const std::uint8_t* bgr = bitmap.row(y);
      for (int x = 0; x < width; ++x, bgr += 3) line[x] = GreyOf(bgr);
      writer.Bytes(line);
    }
  } else {
    line.resize(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < bitmap.height(); ++y) {
      const std::uint8_t* bgr = bitmap.row(y);
      for (int x = 0; x < width; ++x, bgr += 3) {
        // Bitmap rows are blue first, the file red first.
        line[3 * x] = bgr[2];
        line[3 * x + 1] = bgr[1];
        line[3 * x + 2] = bgr[0];
      }
      writer.Bytes(line);
    }
  }
  return true;
}

}  // namespace zelu
