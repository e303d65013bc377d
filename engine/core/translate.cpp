/*
 * Looks up messages and fills in printf patterns, measuring the result before writing it.
 */
#include "engine/core/translate.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>

namespace zelu {

const char* Tr(const char* text) { return ::dgettext(kTextDomain, text); }

std::string Format(const char* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::va_list again;
  // The measuring pass uses up its argument list, so the second pass needs its own copy.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  va_end(again);
  return text;
}

}  // namespace zelu
