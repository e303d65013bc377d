// The language of the program's messages: Chinese under a zh locale, English otherwise.
// The runner and the window bind the same catalogues.
#pragma once

#include <string>

namespace zelu {

// Whether the locale settings (LC_ALL, LC_MESSAGES, LANG, the first one set) ask for
// Chinese: the one rule for the runner's and the window's language.
bool ChineseMessages();

// Chooses the catalogue from the locale settings (LC_ALL, LC_MESSAGES, LANG) and binds
// the text domain to the catalogues beside the program. Call before any thread starts.
void SetUpMessages();

// Binds the text domain to the catalogues in locale_folder (share/locale), in Chinese or
// English.
void BindMessages(bool chinese, const std::string& locale_folder);

}  // namespace zelu
