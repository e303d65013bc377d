#include "formats/file_types.h"

#include <array>
#include <utility>

namespace zelu {

namespace {

struct Entry {
  std::string_view extension;
  FileTypeCode code;
};

constexpr std::array kTable = {
    Entry{".bmp", kTypeBmp},      Entry{".dib", kTypeBmp},      Entry{".rle", kTypeBmp},
    Entry{".gif", kTypeGif},      Entry{".jpg", kTypeJpeg},     Entry{".jpeg", kTypeJpeg},
    Entry{".jpe", kTypeJpeg},     Entry{".jif", kTypeJpeg},     Entry{".jfif", kTypeJpeg},
    Entry{".thm", kTypeJpeg},     Entry{".png", kTypePng},      Entry{".tga", kTypeTarga},
    Entry{".targa", kTypeTarga},  Entry{".pcx", kTypePcx},      Entry{".tif", kTypeTiff},
    Entry{".tiff", kTypeTiff},    Entry{".fax", kTypeTiff},     Entry{".g3f", kTypeTiff},
    Entry{".g3n", kTypeTiff},     Entry{".cur", kTypeCursor},   Entry{".ppm", kTypePnm},
    Entry{".pbm", kTypePnm},      Entry{".pgm", kTypePnm},      Entry{".wbmp", kTypeWbmp},
    Entry{".wbm", kTypeWbmp},     Entry{".jp2", kTypeJpeg2000}, Entry{".j2k", kTypeJpeg2000},
    Entry{".jpc", kTypeJpeg2000}, Entry{".j2c", kTypeJpeg2000}, Entry{".dcx", kTypeDcx},
    Entry{".nef", kTypeRaw},      Entry{".mrw", kTypeRaw},      Entry{".orf", kTypeRaw},
    Entry{".pef", kTypeRaw},      Entry{".dng", kTypeRaw},      Entry{".raf", kTypeRaw},
    Entry{".raw", kTypeRaw},      Entry{".dcr", kTypeRaw},      Entry{".kdc", kTypeRaw},
    Entry{".o32", kTypeRaw},      Entry{".bay", kTypeRaw},      Entry{".x3f", kTypeRaw},
    Entry{".rw2", kTypeRaw},      Entry{".erf", kTypeRaw},      Entry{".mef", kTypeRaw},
    Entry{".mos", kTypeRaw},      Entry{".fff", kTypeRaw},      Entry{".cs1", kTypeRaw},
    Entry{".crw", kTypeRawCrw},   Entry{".cr2", kTypeRawCr2},   Entry{".srf", kTypeRawSony},
    Entry{".arw", kTypeRawSony},  Entry{".sgi", kTypeSgi},      Entry{".bw", kTypeSgi},
    Entry{".rgb", kTypeSgi},      Entry{".rgba", kTypeSgi},     Entry{".pcd", kTypePcd},
    Entry{".cut", kTypeCut},      Entry{".rla", kTypeRla},      Entry{".rpf", kTypeRla},
    Entry{".psd", kTypePsd},      Entry{".pdd", kTypePsd},      Entry{".psp", kTypePsp},
    Entry{".cel", kTypeCel},      Entry{".pic", kTypeCel},      Entry{".wmf", kTypeWmf},
    Entry{".emf", kTypeEmf},      Entry{".ico", kTypeIcon},     Entry{".swf", kTypeSwf},
};

}  // namespace

std::string LowerExtension(std::string_view path) {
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
  const std::string ext = LowerExtension(path);
  for (const Entry& entry : kTable)
    if (entry.extension == ext) return entry.code;
  return kTypeNotPicture;
}

bool IsPictureCode(int code) { return code >= 0 && code <= 25 && code != 26; }
bool IsWritableCode(int code) {
  return (code >= 0 && code <= 6) || code == 8 || code == 23 || code == 24 || code == 25;
}
bool IsRawCode(int code) { return code >= 12 && code <= 15; }

bool IsPicture(std::string_view path) { return IsPictureCode(FileTypeOf(path)); }
bool IsPictureOrMovie(std::string_view path) {
  const int code = FileTypeOf(path);
  return IsPictureCode(code) || code == kTypeSwf;
}
bool IsWritable(std::string_view path) { return IsWritableCode(FileTypeOf(path)); }
bool IsRaw(std::string_view path) { return IsRawCode(FileTypeOf(path)); }

}  // namespace zelu
