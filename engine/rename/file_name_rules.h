// What a new file name may hold.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

// The file name without folder and extension.
std::string SourceName(const std::string& path);
// A name without its extension (the text before the last ".").
std::string DropExtension(const std::string& name);

// stem + separator + number (at least digits digits) + "." + extension; without an
// extension no dot is added.
std::string NumberedName(std::string_view stem, std::string_view separator, long long number,
                         int digits, std::string_view extension);

// The custom scheme's clean-up: ":" becomes "-", "<" "(", ">" ")", and each of \ | " / ;
// a blank.
std::string SanitiseFileName(std::string_view name);

// False for a name that would not make a visible picture file: empty, "." or "..", an
// empty part before the extension (".png" would hide the file), a "/" or NUL byte, or
// longer than the file system allows.
bool IsUsableFileName(std::string_view name);

}  // namespace zelu
