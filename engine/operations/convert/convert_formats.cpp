#include "engine/operations/convert/convert_formats.h"

#include <array>

namespace zelu {

namespace {

constexpr std::array<ConvertFormat, 15> kFormats = {{
    {"BMP Windows 位图", "输出格式：Windows 位图", "BMP", ".bmp"},
    {"JPG JPEG", "输出格式：JPEG 图片", "JPEG", ".jpg"},
    {"GIF CompuServe GIF", "输出格式：Gif 256 色图片", "GIF", ".gif"},
    {"PNG Protable Network Graphics", "输出格式：PNG 图片", "PNG", ".png"},
    {"TIF Tag Image File Format", "输出格式：Tag Image 图片", "TIF", ".tif"},
    {"TGA Targa TGA", "输出格式：Targa TGA 图片", "TGA", ".tga"},
    {"PCX ZSoft Publisher’s Paintbrush", "输出格式：PCX 图片", "PCX", ".pcx"},
    {"PBM Portable 位图", "输出格式：Portable 位图", "PBM", ".pbm"},
    {"PGM Portable GrayMap", "输出格式：Portable GrayMap 图片", "PGM", ".pgm"},
    {"PPM Portable PixMap", "输出格式：Portable PixMap 图片", "PPM", ".ppm"},
    {"ICO Windows icon", "输出格式：Windows 图标", "ICO", ".ico"},
    {"WMF Windows Metafile Format", "输出格式：Windows Metafile图片", "WMF", ".wmf"},
    {"EMF Enhanced Metafile Format", "输出格式：Metafile 增强型图片", "EMF", ".emf"},
    // The web formats of today, after the thirteen above so stored indexes keep their meaning.
    {"WEBP WebP 图片", "输出格式：WebP 图片", "WEBP", ".webp"},
    {"AVIF AVIF 图片", "输出格式：AVIF 图片", "AVIF", ".avif"},
}};

}  // namespace

std::span<const ConvertFormat> ConvertFormats() { return kFormats; }

const ConvertFormat* ConvertFormatAt(int type) {
  if (type < 0 || type >= static_cast<int>(kFormats.size())) return nullptr;
  return &kFormats[static_cast<std::size_t>(type)];
}

}  // namespace zelu
