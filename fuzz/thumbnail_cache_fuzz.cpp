// The thumbnail cache file on arbitrary bytes: its index is read, the seeds' key looked up,
// and a new thumbnail stored after whatever the file held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/file_io.h"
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
  zelu::ThumbnailCache cache(g_folder);
  // The key the seeds were written with (fuzz/corpus/thumbnail_cache).
  const zelu::ThumbnailKey key{"/fuzz/picture.jpg", 1234, 5678, 96};
  zelu::Bitmap out;
  zelu::CheckResult(cache.Lookup(key, out), out);
  cache.Store({"/fuzz/other.jpg", 1, 2, 96}, zelu::Bitmap(3, 2));
  return 0;
}
