// The answers of the RAW reader process on arbitrary bytes: a reader that went wrong on a
// hostile file may write anything.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/raw_reader_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap bitmap;
  zelu::ReadRawPictureAnswer(bytes, bitmap);
  zelu::RawIdentity identity;
  zelu::ReadRawIdentityAnswer(bytes, identity);
  return 0;
}
