// The system schemes that ship with the program (the *.qpbat files of schemes/ in the
// source tree, installed beside it) and their installation into a settings folder's Batch/.
#pragma once

#include <string>

namespace zelu {

// The folder of shipped system schemes for a program in program_folder:
// ../share/zelu-batch/schemes when the program is installed in <prefix>/bin, otherwise
// "schemes" beside the program (a build folder or an unpacked copy). Empty when neither
// is a folder.
std::string SystemSchemeSource(const std::string& program_folder);

// Copies every system scheme of source missing from scheme_folder (created when missing);
// files already there, changed by the user or not, stay. False when source cannot be read
// or a scheme could not be written.
bool InstallSystemSchemes(const std::string& source, const std::string& scheme_folder);

}  // namespace zelu
