#include "formats/quality_mapping.h"

#include <array>

#include "formats/file_types.h"

namespace zelu {

namespace {

enum class ParameterKind { kQuality, kPngLevel, kTiffCompression, kLevelItself, kOther };

ParameterKind KindOf(FileTypeCode output_type) {
  switch (output_type) {
    case kTypeJpeg:
    case kTypeJpeg2000:
      return ParameterKind::kQuality;
    case kTypePng:
      return ParameterKind::kPngLevel;
    case kTypeTiff:
      return ParameterKind::kTiffCompression;
    case kTypeBmp:
    case kTypeGif:
    case kTypeTarga:
    case kTypePcx:
    case kTypePnm:
    case kTypeWbmp:
    case kTypeWmf:
    case kTypeEmf:
    case kTypeIcon:
      return ParameterKind::kLevelItself;
    default:
      return ParameterKind::kOther;
  }
}

// Nearest integer to numerator / denominator (both >= 0, denominator > 0), a half going to
// the even neighbour.
int RoundHalfEven(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  const int twice_remainder = 2 * (numerator % denominator);
  if (twice_remainder > denominator) return quotient + 1;
  if (twice_remainder == denominator) return quotient + (quotient & 1);
  return quotient;
}

}  // namespace

int LevelToParameter(FileTypeCode output_type, int level) {
  static constexpr std::array kQuality = {50, 65, 75, 85, 95};
  static constexpr std::array kPngLevel = {9, 7, 6, 4, 1};
  static constexpr std::array kTiffCompression = {1, 2, 4, 5, 0};
  // Levels outside the table count as level 3 in the per-format rows.
  const int index = level >= 0 && level <= 4 ? level : 3;
  switch (KindOf(output_type)) {
    case ParameterKind::kQuality:
      return kQuality[index];
    case ParameterKind::kPngLevel:
      return kPngLevel[index];
    case ParameterKind::kTiffCompression:
      return kTiffCompression[index];
    case ParameterKind::kLevelItself:
      return level;
    case ParameterKind::kOther:
      break;
  }
  return 85;
}

int QualityToParameter(FileTypeCode output_type, int quality) {
  switch (KindOf(output_type)) {
    case ParameterKind::kQuality:
      return quality;
    case ParameterKind::kPngLevel:
      return quality <= 0 ? 0 : RoundHalfEven(quality * 9, 100);
    case ParameterKind::kTiffCompression:
      if (quality <= 20) return 1;
      if (quality <= 40) return 2;
      if (quality <= 70) return 4;
      if (quality <= 94) return 5;
      return 0;
    case ParameterKind::kLevelItself:
    case ParameterKind::kOther:
      break;
  }
  if (quality <= 20) return 0;
  if (quality <= 40) return 1;
  if (quality <= 70) return 2;
  if (quality <= 90) return 3;
  return 4;
}

int LevelToParameter(std::string_view output_path, int level) {
  return LevelToParameter(FileTypeOf(output_path), level);
}

int QualityToParameter(std::string_view output_path, int quality) {
  return QualityToParameter(FileTypeOf(output_path), quality);
}

}  // namespace zelu
