#include "engine/imaging/text/font_catalogue.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

namespace zelu {

namespace {

// Latin names of the Chinese faces of the original platform; names written in Chinese
// are recognised by their non-ASCII characters.
constexpr std::array<std::string_view, 11> kChineseFaceNames = {
    "simsun",  "nsimsun",  "simhei",   "microsoft yahei", "microsoft jhenghei", "kaiti", "fangsong",
    "mingliu", "pmingliu", "dfkai-sb", "simkai"};

bool IsChineseFaceName(std::string_view name) {
  if (std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; })) return true;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(kChineseFaceNames.begin(), kChineseFaceNames.end(), lower) !=
         kChineseFaceNames.end();
}

// Fontconfig's configuration is not safe for calls from several threads at once.
std::mutex& FontconfigMutex() {
  static std::mutex mutex;
  return mutex;
}

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Builds the list; the caller holds the fontconfig lock.
std::shared_ptr<const FaceList> QueryFaces(const std::string& name, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, Text(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  if (IsChineseFaceName(name)) FcPatternAddString(pattern, FC_LANG, Text("zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::vector<FaceSource> faces;
  std::vector<std::shared_ptr<const void>> coverage;
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
    if (font == nullptr) continue;
    FcChar8* file = nullptr;
    FcBool outline = FcFalse;
    FcCharSet* characters = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
        FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch) {
      FaceSource face;
      face.file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
      FcBool embolden = FcFalse;
      if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        face.embolden = embolden;
      FcMatrix* matrix = nullptr;
      if (FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
        std::tie(face.xx, face.xy, face.yx, face.yy) =
            std::tuple(matrix->xx, matrix->xy, matrix->yx, matrix->yy);
        face.slant = matrix->xy != 0;
      }
      faces.push_back(std::move(face));
      coverage.emplace_back(FcCharSetCopy(characters), FcCharSetDestroy);
    }
    FcPatternDestroy(font);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);
  return std::make_shared<const FaceList>(std::move(faces), std::move(coverage));
}

}  // namespace

FaceList::FaceList(std::vector<FaceSource> faces, std::vector<std::shared_ptr<const void>> coverage)
    : faces_(std::move(faces)), coverage_(std::move(coverage)) {}

bool FaceList::Covers(int i, char32_t character) const {
  // Character sets are only read once built, which fontconfig allows from any thread.
  return FcCharSetHasChar(static_cast<const FcCharSet*>(coverage_[i].get()), character);
}

std::shared_ptr<const FaceList> ResolveFaces(const std::string& name, bool bold, bool italic) {
  static std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const FaceList>> cache;
  std::lock_guard lock(FontconfigMutex());
  auto& entry = cache[{name, bold, italic}];
  if (!entry) entry = QueryFaces(name, bold, italic);
  return entry;
}

std::string MatchedFamily(const std::string& name) {
  std::lock_guard lock(FontconfigMutex());
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, Text(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  std::string family;
  FcChar8* text = nullptr;
  if (font != nullptr && FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch)
    family = reinterpret_cast<const char*>(text);
  if (font != nullptr) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace zelu

#if defined(__SANITIZE_ADDRESS__)
#define ZELU_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELU_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ZELU_ADDRESS_SANITIZER
// Fontconfig loses a few bytes while it parses its configuration and frees the rest only
// in FcFini, which would pull the fonts from under any other user of fontconfig in the
// process (Qt among them). Sanitizer builds tell LeakSanitizer not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
