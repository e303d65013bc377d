// The words the program shows, looked up in the message catalogues of its text domain.
// The runner's own words are written in English and the texts of the Chinese interface in
// Chinese; each catalogue holds the other language (po/). A front end chooses the language
// and binds the catalogues (message_language.h); without them the texts stay as written.
#pragma once

#include <string>

namespace zelu {

inline constexpr char kTextDomain[] = "zelu-batch";

// The text in the language of the messages.
const char* Tr(const char* text) __attribute__((format_arg(1)));

// Marks a text kept in a table for the catalogues; Tr translates it where it is shown.
constexpr const char* TrLater(const char* text) { return text; }

// A translated printf pattern filled in.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zelu
