#include "engine/operations/convert/convert_formats.h"

#include <array>

#include "engine/core/translate.h"

namespace zelu {

namespace {

// The Chinese texts are marked for the catalogues; a name of a format alone is shown as it is.
constexpr std::array<ConvertFormat, 15> kFormats = {{
    {TrLater("BMP Windows 位图"), TrLater("输出格式：Windows 位图"), "BMP", ".bmp"},
    {"JPG JPEG", TrLater("输出格式：JPEG 图片"), "JPEG", ".jpg"},
    {"GIF CompuServe GIF", TrLater("输出格式：Gif 256 色图片"), "GIF", ".gif"},
    {"PNG Protable Network Graphics", TrLater("输出格式：PNG 图片"), "PNG", ".png"},
    {"TIF Tag Image File Format", TrLater("输出格式：Tag Image 图片"), "TIF", ".tif"},
    {"TGA Targa TGA", TrLater("输出格式：Targa TGA 图片"), "TGA", ".tga"},
    {TrLater("PCX ZSoft Publisher’s Paintbrush"), TrLater("输出格式：PCX 图片"), "PCX", ".pcx"},
    {TrLater("PBM Portable 位图"), TrLater("输出格式：Portable 位图"), "PBM", ".pbm"},
    {"PGM Portable GrayMap", TrLater("输出格式：Portable GrayMap 图片"), "PGM", ".pgm"},
    {"PPM Portable PixMap", TrLater("输出格式：Portable PixMap 图片"), "PPM", ".ppm"},
    {"ICO Windows icon", TrLater("输出格式：Windows 图标"), "ICO", ".ico"},
    {"WMF Windows Metafile Format", TrLater("输出格式：Windows Metafile图片"), "WMF", ".wmf"},
    {"EMF Enhanced Metafile Format", TrLater("输出格式：Metafile 增强型图片"), "EMF", ".emf"},
    // The web formats of today, after the thirteen above so stored indexes keep their meaning.
    {TrLater("WEBP WebP 图片"), TrLater("输出格式：WebP 图片"), "WEBP", ".webp"},
    {TrLater("AVIF AVIF 图片"), TrLater("输出格式：AVIF 图片"), "AVIF", ".avif"},
}};

}  // namespace

std::span<const ConvertFormat> ConvertFormats() { return kFormats; }

const ConvertFormat* ConvertFormatAt(int type) {
  if (type < 0 || type >= static_cast<int>(kFormats.size())) return nullptr;
  return &kFormats[static_cast<std::size_t>(type)];
}

}  // namespace zelu
