/*
 * Turns a quality level or a 0..100 quality into the number a format's writer takes. The parameter
 * kind FormatOf gives for the output type picks the scale, and the path overloads first find the
 * type with FileTypeOf.
 */
#include "engine/formats/quality_mapping.h"

#include <array>

#include "engine/core/rounding.h"
#include "engine/formats/format_table.h"

namespace zelu {

int LevelToParameter(FileTypeCode output_type, int level) {
  static constexpr std::array kQuality = {50, 65, 75, 85, 95};
  static constexpr std::array kPngLevel = {9, 7, 6, 4, 1};
  static constexpr std::array kTiffCompression = {1, 2, 4, 5, 0};
  // Levels outside the table count as level 3 in the per-format rows.
  const int index = level >= 0 && level <= 4 ? level : 3;
  switch (FormatOf(output_type).parameter) {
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
  // Kinds without a scale of their own get 85 whatever the level, the same value level 3 has in
  // kQuality.
  return 85;
}

int QualityToParameter(FileTypeCode output_type, int quality) {
  switch (FormatOf(output_type).parameter) {
    case ParameterKind::kQuality:
      return quality;
    case ParameterKind::kPngLevel:
      // Scales 0..100 to 0..9 with ties to even: 85 gives 7.65, so 8, and 50 gives 4.5, so 4.
      return quality <= 0 ? 0 : static_cast<int>(RoundHalfEvenDiv(quality * 9, 100));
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
  // Both remaining kinds get a level 0..4 by bands with inclusive upper ends: 70 gives 2, 71 gives
  // 3.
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
