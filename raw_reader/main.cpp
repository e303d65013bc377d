// zelu-raw-reader: reads one camera RAW file for the engine in a process of its own, so
// that a file on which LibRaw ends its process ends only this one. The answer goes to
// standard output in the form engine/formats/raw_reader_answer.h describes.
//
//   zelu-raw-reader picture|identity PATH MAX_SIDE MAX_PIXELS
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/pixel_limit.h"
#include "engine/formats/raw_picture.h"
#include "engine/formats/raw_reader_answer.h"

namespace {

constexpr int kUsage = 2;

bool ParseCount(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

std::vector<std::uint8_t> Failure() {
  return zelu::RawFailureAnswer(zelu::TakePixelLimitRefusal() ? zelu::RawReadStatus::kTooLarge
                                                              : zelu::RawReadStatus::kNotReadable);
}

std::vector<std::uint8_t> Answer(std::string_view request, const char* path) {
  zelu::TakePixelLimitRefusal();
  try {
    if (request == "picture") {
      zelu::Bitmap bitmap;
      return zelu::LoadRawPictureInProcess(bitmap, path) ? zelu::RawPictureAnswer(bitmap)
                                                         : Failure();
    }
    zelu::RawIdentity identity;
    return zelu::IdentifyRawInProcess(path, identity) ? zelu::RawIdentityAnswer(identity)
                                                      : Failure();
  } catch (const std::exception&) {
    return Failure();  // out of memory
  }
}

}  // namespace

int main(int argc, char** argv) {
  zelu::PixelLimit limit;
  if (argc != 5 ||
      (std::strcmp(argv[1], "picture") != 0 && std::strcmp(argv[1], "identity") != 0) ||
      !ParseCount(argv[3], limit.max_side) || !ParseCount(argv[4], limit.max_pixels))
    return kUsage;
  zelu::SetPixelLimit(limit);
  return zelu::WriteAllTo(STDOUT_FILENO, Answer(argv[1], argv[2])) ? 0 : 1;
}
