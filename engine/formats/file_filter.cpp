/*
 * Supplies the type box of the file-select dialog and decides which files its list shows. The
 * constructor copies the fixed table into the filter, less the Flash entry when only pictures are
 * wanted. Lists then applies two tests in turn: the listing kind, judged by the format table
 * through file_types, and the chosen entry, judged by its pattern text.
 */
#include "engine/formats/file_filter.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/translate.h"
#include "engine/formats/file_types.h"

namespace zelu {
namespace {

// The order is that of the type box, and the entry for all pictures must stay first because Lists
// treats index 0 specially. The array size has to grow with each added row. An extension may stand
// in several rows: a .raw file shows under Panasonic, Phase One, Casio and the other RAW formats.
constexpr std::array<FilterEntry, 45> kEntries = {{
    {TrLater("所有图片"), "*.*"},
    {TrLater("Windows位图(*.bmp;*.dib;*.rle)"), "*.bmp;*.dib;*.rle"},
    {TrLater("JPEG图形(*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.thm)"), "*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.thm"},
    {"JPEG 2000(*.jp2;*.j2k;*.jpc;*.j2c)", "*.jp2;*.j2k;*.jpc;*.j2c"},
    {"CompuServe GIF(*.gif)", "*.gif"},
    {TrLater("TIFF 图形(*.tif;*.tiff;*.fax;*.g3f;*.g3n)"), "*.tif;*.tiff;*.fax;*.g3f;*.g3n"},
    {TrLater("Targa 图形(*.tga)"), "*.tga"},
    {TrLater("ZSoft PCX图形(*.pcx)"), "*.pcx"},
    {TrLater("Zsoft 多页画笔图形(*.dcx)"), "*.dcx"},
    {TrLater("Portable网络图形(*.png)"), "*.png"},
    {TrLater("Portable位图(*.pbm)"), "*.pbm"},
    {"Portable Graymap(*.pgm)", "*.pgm"},
    {"Protable Pixmap(*.ppm)", "*.ppm"},
    {"SGI(*.sgi;*.bw;*.rgb;*.rgba)", "*.sgi;*.bw;*.rgb;*.rgba"},
    {"SGI Wavefron(*.rla;*.rpf)", "*.rla;*.rpf"},
    {"Kodak Photo-CD(*.pcd)", "*.pcd"},
    {"Photoshop(*.psd;*.pdd)", "*.psd;*.pdd"},
    {TrLater("Paintshop Pro图形(*.psp)"), "*.psp"},
    {TrLater("Autodesk图形(*.cel; *.pic)"), "*.cel;*.pic"},
    {TrLater("Windows图标(*.ico)"), "*.ico"},
    {TrLater("增强型 Meta(*.emf)"), "*.emf"},
    {TrLater("Meta文件(*.wmf)"), "*.wmf"},
    {TrLater("鼠标文件(*.cur)"), "*.cur"},
    {"Wireless BMP(*.wbmp;*.wbm)", "*.wbmp;*.wbm"},
    {TrLater("Dr. Halo图形(*.cut)"), "*.cut"},
    {"Flash(*.swf)", "*.swf"},
    {"Canon RAW(*.cr2;*.crw)", "*.cr2;*.crw"},
    {"Kodak RAW(*.dcr;*.kdc)", "*.dcr;*.kdc"},
    {"Konica Minolta RAW(*.mrw)", "*.mrw"},
    {"Nikon RAW(*.nef)", "*.nef"},
    {"Olympus RAW(*.orf)", "*.orf"},
    {"Pentax RAW(*.pef)", "*.pef"},
    {"Fujifilm RAW(*.raf)", "*.raf"},
    {"Sony RAW(*.arw;*.srf)", "*.arw;*.srf"},
    {"Panasonic RAW(*.rw2;*.raw)", "*.rw2;*.raw"},
    {"Phase One RAW(*.o32;*.raw)", "*.o32;*.raw"},
    {"Casio RAW(*.raw;*.bay)", "*.raw;*.bay"},
    {"SIGMA RAW(*.x3f)", "*.x3f"},
    {"Epson RAW(*.erf)", "*.erf"},
    {"Mamiya RAW(*.mef)", "*.mef"},
    {TrLater("其它RAW格式(*.raw;*.dng;*.mos;*.fff;*.cs1)"), "*.raw;*.dng;*.mos;*.fff;*.cs1"},
    {TrLater("HEIF 图片(*.heic;*.heif;*.hif)"), "*.heic;*.heif;*.hif"},
    {TrLater("AVIF 图片(*.avif)"), "*.avif"},
    {TrLater("WebP 图片(*.webp)"), "*.webp"},
    {TrLater("JPEG XL 图片(*.jxl)"), "*.jxl"},
}};

// Compared with an entry's whole pattern text, so it must match the Flash row above exactly.
constexpr std::string_view kFlashPatterns = "*.swf";

}  // namespace

// Removing the Flash entry moves the later ones up: Canon RAW is index 26 in the table but 25 for
// kListPictures. An index is therefore good only for the entries() of the same filter.
ListingFilter::ListingFilter(int listing_kind)
    : kind_(listing_kind), entries_(kEntries.begin(), kEntries.end()) {
  if (kind_ == kListPictures)
    std::erase_if(entries_, [](const FilterEntry& e) { return e.patterns == kFlashPatterns; });
}

bool ListingFilter::Lists(std::string_view path, bool is_folder, std::size_t entry) const {
  if (is_folder) return false;
  if (kind_ == kListPicturesAndMovies && !IsPictureOrMovie(path)) return false;
  if (kind_ == kListPictures && !IsPicture(path)) return false;
  // The pattern "*.*" is not consulted; the kind test above has already decided.
  if (entry == 0) return true;
  const std::string extension = LowerExtension(path);
  // entry must be below entries().size(). The extension is lower-cased to suit the patterns, so
  // "A.JPG" is sought as ".jpg".
  return !extension.empty() && entries_[entry].patterns.find(extension) != std::string_view::npos;
}

}  // namespace zelu
