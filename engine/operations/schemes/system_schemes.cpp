/*
 * Fills a scheme folder with the built-in files it lacks, and leaves those already present alone.
 */
#include "operations/schemes/system_schemes.h"

#include <cstdint>
#include <filesystem>

#include "core/file_io.h"

namespace zelu {

bool InstallSystemSchemes(const std::string& scheme_folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(scheme_folder, error);
  // This check decides, not the error of the call above.
  if (!fs::is_directory(scheme_folder, error)) return false;
  bool ok = true;
  for (const SystemSchemeFile& file : SystemSchemeFiles()) {
    const fs::path path = fs::path(scheme_folder) / fs::path(file.name);
    if (fs::exists(path, error)) continue;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                          file.bytes.size());
    // The write stands before ok, so after one failure the remaining files are still tried.
    ok = WriteFileAtomically(path.string(), bytes) && ok;
  }
  return ok;
}

}  // namespace zelu
