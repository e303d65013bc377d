/*
 * Finds the folder of supplied system schemes and copies into the user's scheme folder those it
 * does not have yet. An empty source path means that none was found.
 */
#include "engine/schemes/system_schemes.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/schemes/scheme_folder.h"

namespace zelu {

namespace fs = std::filesystem;

std::string SystemSchemeSource(const std::string& program_folder) {
  if (program_folder.empty()) return {};
  const fs::path program(program_folder);
  // The first existing folder wins: for "/opt/bin" that is "/opt/share/zelu-batch/schemes", then
  // "/opt/bin/schemes".
  std::error_code error;
  // The share path matches the install rule of the top-level CMakeLists.txt.
  for (const fs::path& folder :
       {program.parent_path() / "share" / "zelu-batch" / "schemes", program / "schemes"})
    if (fs::is_directory(folder, error)) return folder.string();
  return {};
}

bool InstallSystemSchemes(const std::string& source, const std::string& scheme_folder) {
  std::error_code error;
  fs::directory_iterator entries(source, error);
  // Checked before anything is created, so an unreadable source leaves no new folder behind.
  if (error) return false;
  fs::create_directories(scheme_folder, error);
  if (!fs::is_directory(scheme_folder, error)) return false;
  bool ok = true;
  for (const fs::directory_entry& entry : entries) {
    if (entry.path().extension() != kSystemSchemeExtension || !entry.is_regular_file(error))
      continue;
    const fs::path target = fs::path(scheme_folder) / entry.path().filename();
    // A scheme already present is never overwritten, so repeated calls keep the user's changes.
    if (fs::exists(target, error)) continue;
    std::vector<std::uint8_t> bytes;
    // ok stands last so that the copy is still tried after an earlier failure, which the result
    // nevertheless remembers.
    ok = ReadWholeFile(entry.path().string(), bytes) &&
         WriteFileAtomically(target.string(), bytes) && ok;
  }
  return ok;
}

}  // namespace zelu
