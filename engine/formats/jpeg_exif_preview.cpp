/*
 * Gets a small picture of a JPEG from its first 128 KB alone. The marker segments give the EXIF
 * block and the frame size, the block gives the thumbnail, and the thumbnail is decoded and
 * compared with the frame before it is turned upright. Any step that fails ends the attempt with
 * false.
 */
#include "engine/formats/jpeg_exif_preview.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/jpeg_exif_segment.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/shrink_target.h"

namespace zelu {

namespace {

// The EXIF block is at most 64 KB and comes first; the frame header follows it.
constexpr std::size_t kHeadBytes = 128 * 1024;

int BigEndian16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] << 8 | bytes[at + 1];
}

// The frame size from the first start-of-frame marker in the head; false when the head
// ends (or the scan starts) before one.
bool FrameSize(const std::vector<std::uint8_t>& head, int& width, int& height) {
  // Skips the start-of-image marker, which the caller has already checked.
  std::size_t at = 2;
  while (at + 4 <= head.size()) {
    if (head[at] != 0xFF) return false;
    const int marker = head[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // C4, C8 and CC lie inside the range but hold Huffman tables, a reserved code and
    // arithmetic-coding settings, not a frame size.
    const bool start_of_frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame) {
      // The size ends nine bytes in: marker 2, length 2, precision 1, height 2, width 2.
      if (at + 9 > head.size()) return false;
      height = BigEndian16(head, at + 5);
      width = BigEndian16(head, at + 7);
      return width > 0 && height > 0;
    }
    if (marker == 0xDA || marker == 0xD9) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next at 20.
    at += 2 + static_cast<std::size_t>(BigEndian16(head, at + 2));
  }
  return false;
}

}  // namespace

bool LoadJpegExifPreview(const std::string& path, int max_side, Bitmap& out) {
  std::vector<std::uint8_t> head;
  if (!ReadFileStart(path, kHeadBytes, head) || head.size() < 4 || head[0] != 0xFF ||
      head[1] != 0xD8)
    return false;
  const std::span<std::uint8_t> app1 = FindExifSegment(head);
  int frame_width = 0, frame_height = 0;
  if (app1.empty() || !FrameSize(head, frame_width, frame_height)) return false;
  const std::vector<std::uint8_t> thumbnail = ExifThumbnail(app1);
  if (thumbnail.empty() || LoadJpegPicture(thumbnail, 1, out) == JpegRoute::kFailed) return false;
  // With max_side 256, a 160 x 120 thumbnail is turned down here, however well its shape fits.
  if (std::max(out.width(), out.height()) < max_side ||
      !SameShape({out.width(), out.height()}, {frame_width, frame_height}))
    return false;
  ExifOrientationFields fields;
  ReadExifOrientationFields(app1, fields);
  // The turn is worked out from the main picture's EXIF fields and frame size, not the
  // thumbnail's.
  TurnUpright(out, UprightOrientation(fields, frame_width, frame_height));
  return true;
}

}  // namespace zelu
