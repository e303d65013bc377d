// The system schemes that ship with the program (the files of schemes/ in the source
// tree, built in), and their installation into a settings folder's Batch/.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelu {

struct SystemSchemeFile {
  std::string_view name;   // file name, "缺省方案.qpbat" among them
  std::string_view bytes;  // the file as shipped (UTF-8, CR LF)
};

std::span<const SystemSchemeFile> SystemSchemeFiles();

// Writes every system scheme missing from scheme_folder (created when missing); files
// already there, changed by the user or not, stay. False when one could not be written.
bool InstallSystemSchemes(const std::string& scheme_folder);

}  // namespace zelu
