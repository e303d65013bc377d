#include "engine/core/message_language.h"

#include <libintl.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <string_view>

#include "engine/core/settings_folder.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

// The locale that names the messages, as setlocale would pick it; "C" when none is set.
std::string_view MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = ::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

}  // namespace

bool ChineseMessages() { return MessagesLocale().starts_with("zh"); }

void SetUpMessages() {
  // The catalogues lie in share/locale beside the program's folder: bin/ when installed,
  // cli/ or gui/ in the build tree, which compiles them to <build>/share/locale.
  const std::string program_folder = ProgramFolder();
  BindMessages(
      ChineseMessages(),
      program_folder.empty()
          ? std::string()
          : (std::filesystem::path(program_folder).parent_path() / "share" / "locale").string());
}

void BindMessages(bool chinese, const std::string& locale_folder) {
  // Each catalogue holds one language, so LANGUAGE names ours directly; a zh locale need
  // not be installed for it. Gettext reads LANGUAGE under any messages locale but C and
  // POSIX, where it translates nothing, and the Chinese texts need English there too:
  // C.UTF-8 is always present and is neither. Its character set makes every catalogue,
  // the C library's error texts included, come out in UTF-8 like the file names; its
  // character classes are those of C, so the engine's byte handling stays as it is.
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  std::setlocale(LC_CTYPE, "C.UTF-8");
  ::setenv("LANGUAGE", chinese ? "zh_CN" : "en", 1);
  if (!locale_folder.empty()) ::bindtextdomain(kTextDomain, locale_folder.c_str());
}

}  // namespace zelu
