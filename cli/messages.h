// The language of the runner's messages: Chinese under a zh locale, English otherwise.
#pragma once

namespace zelu::cli {

// Chooses the catalogue from the locale settings (LC_ALL, LC_MESSAGES, LANG) and binds
// the text domain to the catalogues beside the program. Call before any thread starts.
void SetUpMessages();

}  // namespace zelu::cli
