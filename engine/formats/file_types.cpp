/*
 * Turns a path into its lower-case extension, that into a file-type code, and the code into
 * yes-or-no answers from its row in the format table. A path without a known extension gets the
 * not-picture row and so fails every predicate.
 */
#include "engine/formats/file_types.h"

#include "engine/formats/format_table.h"

namespace zelu {

std::string LowerExtension(std::string_view path) {
  // Cut to the file name first, so the dot in "/a.b/readme" is not taken for an extension.
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

FileTypeCode FileTypeOf(std::string_view path) {
  return FormatWithExtension(LowerExtension(path)).code;
}

bool IsPictureCode(int code) {
  const FormatKind kind = FormatOf(code).kind;
  return kind == FormatKind::kPicture || kind == FormatKind::kRawPicture;
}
bool IsWritableCode(int code) { return FormatOf(code).writable; }
bool IsRawCode(int code) { return FormatOf(code).kind == FormatKind::kRawPicture; }

bool IsPicture(std::string_view path) { return IsPictureCode(FileTypeOf(path)); }
bool IsPictureOrMovie(std::string_view path) {
  return FormatOf(FileTypeOf(path)).kind != FormatKind::kNotPicture;
}
bool IsWritable(std::string_view path) { return IsWritableCode(FileTypeOf(path)); }
bool IsRaw(std::string_view path) { return IsRawCode(FileTypeOf(path)); }

}  // namespace zelu
