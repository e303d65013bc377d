// File-type codes by extension and the predicates built on them; the rows behind them
// are in format_table.h.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

enum FileTypeCode : int {
  kTypeBmp = 0,
  kTypeGif = 1,
  kTypeJpeg = 2,
  kTypePng = 3,
  kTypeTarga = 4,
  kTypePcx = 5,
  kTypeTiff = 6,
  kTypeCursor = 7,
  kTypePnm = 8,
  kTypeWbmp = 9,
  kTypeJpeg2000 = 10,
  kTypeDcx = 11,
  kTypeRaw = 12,
  kTypeRawCrw = 13,
  kTypeRawCr2 = 14,
  kTypeRawSony = 15,
  kTypeSgi = 16,
  kTypePcd = 17,
  kTypeCut = 18,
  kTypeRla = 19,
  kTypePsd = 20,
  kTypePsp = 21,
  kTypeCel = 22,
  kTypeWmf = 23,
  kTypeEmf = 24,
  kTypeIcon = 25,
  kTypeSwf = 27,
  kTypeNotPicture = 28,
  // Camera and web formats of today, after the codes above.
  kTypeHeif = 29,
  kTypeAvif = 30,
  kTypeWebp = 31,
  kTypeJxl = 32,
};

// Text from the last "." of the file name, lower-cased; empty when there is none.
std::string LowerExtension(std::string_view path);

FileTypeCode FileTypeOf(std::string_view path);
bool IsPicture(std::string_view path);
bool IsPictureOrMovie(std::string_view path);
bool IsWritable(std::string_view path);
bool IsRaw(std::string_view path);

bool IsPictureCode(int code);
bool IsWritableCode(int code);
bool IsRawCode(int code);

}  // namespace zelu
