// Turns a JPEG file by a right angle or mirrors it without decoding it: the DCT blocks
// are rearranged (libjpeg-turbo's transform), so no quality is lost; every marker, EXIF
// included, is kept, a quarter turn swapping the EXIF pixel width and height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelu {

// The bytes of source_path turned by the rotate Type (0 left 90, 1 180, 2 right 90, 3
// mirror left to right, 4 flip top to bottom). Fails for another type, for a picture whose
// size is not made of whole blocks on an edge the turn moves, and for a picture the loader
// stands upright from its EXIF orientation (the turn is meant for the upright picture,
// which the stored one is not).
bool TurnJpegLosslessly(const std::string& source_path, int type, std::vector<std::uint8_t>& out);

}  // namespace zelu
