// The RAW entry on arbitrary bytes: identification, the preview and both decodes. LibRaw reads by
// file name, so the bytes go through an in-memory file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/formats/raw_metadata.h"
#include "engine/formats/raw_reader.h"
#include "fuzz_limits.h"

namespace {

int g_file = -1;
std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  g_file = memfd_create("raw_fuzz", 0);
  if (g_file < 0) std::abort();
  g_path = "/proc/self/fd/" + std::to_string(g_file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (ftruncate(g_file, 0) != 0 || pwrite(g_file, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
  zelu::RawMetadata metadata;
  zelu::ReadRawMetadata(g_path, metadata);
  zelu::Bitmap out;
  zelu::CheckResult(zelu::LoadRawPicture(out, g_path, 1), out);
  return 0;
}
