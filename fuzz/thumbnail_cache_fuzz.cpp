// The thumbnail cache file on arbitrary bytes: its index is read, the seeds' key looked up,
// and a new thumbnail stored after whatever the file held. The file is made as long as its
// first record claims, with a hole, so that lengths beyond any thumbnail are reached
// without inputs of that size.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/file_io.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/thumbnail_cache.h"
#include "fuzz_limits.h"

namespace {

std::string g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/zelu-cache-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = g_folder + "/" + zelu::ThumbnailCache::kFileName;
  if (!zelu::WriteFileAtomically(file, {data, size})) std::abort();
  // The header, then the first record's body length and checksum.
  if (size >= 16) {
    const std::uint64_t claimed_end = 16 + std::uint64_t{zelu::LoadLe32(data + 8)};
    if (claimed_end > size && truncate(file.c_str(), static_cast<off_t>(claimed_end)) != 0)
      std::abort();
  }
  zelu::ThumbnailCache cache(g_folder);
  // The key the seeds were written with (fuzz/corpus/thumbnail_cache).
  const zelu::ThumbnailKey key{"/fuzz/picture.jpg", 1234, 5678, 96};
  zelu::Bitmap out;
  zelu::CheckResult(cache.Lookup(key, out), out);
  cache.Store({"/fuzz/other.jpg", 1, 2, 96}, zelu::Bitmap(3, 2));
  return 0;
}
