// Arbitrary bytes as a settings file and as a scheme file: both are decoded (UTF-8 or
// GB18030) and parsed, every section and key read, and a settings file written back must
// read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/file_io.h"
#include "engine/core/ini_file.h"
#include "engine/schemes/scheme_file.h"

namespace {

std::string g_scheme_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/zelu-scheme-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_scheme_file = std::string(folder) + "/fuzz.qpbat";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zelu::IniFile ini;
  if (ini.Parse(bytes)) {
    for (const std::string& section : ini.SectionNames())
      for (const std::string& key : ini.KeyNames(section)) {
        ini.ReadString(section, key, "");
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
      }
    zelu::IniFile again;
    if (!again.Parse(ini.ToText())) std::abort();
  }
  if (!zelu::WriteFileAtomically(g_scheme_file, {data, size})) std::abort();
  zelu::LoadSchemeFile(g_scheme_file);
  zelu::ReadSchemeCommands(g_scheme_file);
  return 0;
}
