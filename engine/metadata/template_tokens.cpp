/*
 * Fills the placeholders of a template for one file. Replacement runs in a fixed order over the
 * growing result, so an inserted value that itself contains a later token is expanded too. Picture
 * size and metadata are read from the file only when their token prefix occurs in the text.
 * Metadata values travel as an array parallel to the token list, filled from EXIF fields or from
 * RAW summary lines depending on the file type.
 */
#include "engine/metadata/template_tokens.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/file_functions.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_exif.h"
#include "engine/formats/picture_loader.h"
#include "engine/metadata/exif_fields.h"
#include "engine/metadata/metadata_text.h"
#include "engine/metadata/raw_summary.h"

namespace zelu {

namespace {

// The EXIF tokens in the order they are replaced.
constexpr std::array<std::string_view, 17> kExifTokens = {
    "<EXIF:制造商>",       "<EXIF:相机类型>", "<EXIF:拍摄日期中文>", "<EXIF:拍摄日期>",
    "<EXIF:拍摄时间中文>", "<EXIF:拍摄时间>", "<EXIF:曝光时间>",     "<EXIF:曝光补偿>",
    "<EXIF:曝光程序>",     "<EXIF:光圈系数>", "<EXIF:光圈大小>",     "<EXIF:最大光圈>",
    "<EXIF:快门速度>",     "<EXIF:焦距>",     "<EXIF:闪光灯>",       "<EXIF:ISO感光度>",
    "<EXIF:对焦距离>",
};
using ExifTokenValues = std::array<std::string, kExifTokens.size()>;

// A real number between a prefix and a suffix.
std::string RealText(std::string_view prefix, double value, std::string_view suffix) {
  std::string text(prefix);
  text += FormatRealNumber(value);
  text += suffix;
  return text;
}

// The values stand in the order of kExifTokens, because ExpandTemplateTokens pairs the two arrays
// by index. Moving or inserting a token means changing this list and the numeric indexes in
// RawTokenValues as well.
ExifTokenValues JpegTokenValues(const CameraExifFields& f) {
  char max_aperture[64];
  // Four fixed decimals, unlike the shortest form RealText writes: 2.8 gives "F2.8000".
  std::snprintf(max_aperture, sizeof max_aperture, "F%.4f", f.max_aperture_value);
  // The flash text depends on the lowest bit of the value alone: 25 is odd and reads "开", 16 reads
  // "关".
  return {
      f.make,
      f.model,
      ExifDateChinese(f.date_time_original),
      ExifDateHyphens(f.date_time_original),
      ExifDateTimeChinese(f.date_time_original),
      ExifDateTimeHyphens(f.date_time_original),
      ExposureText(f.exposure_time),
      RealText("", f.exposure_bias, " EV"),
      ExposureProgramName(f.exposure_program),
      RealText("F", f.f_number, ""),
      RealText("F", f.aperture_value, ""),
      max_aperture,
      FormatRealNumber(f.shutter_speed_value),
      RealText("", f.focal_length, "mm"),
      f.flash % 2 != 0 ? "开" : "关",
      std::to_string(f.iso_speed),
      RealText("", f.subject_distance, "m"),
  };
}

// RAW files fill maker, model, aperture, shutter, focal length and ISO from their
// summary lines; every other token is empty.
ExifTokenValues RawTokenValues(const std::vector<std::string>& summary) {
  const std::string camera = SummaryValue(summary, "制造商/机型");
  // The summary joins maker and model with "/". Cutting at the first one keeps a later slash in
  // the model; without a slash the whole text counts as maker.
  const std::size_t slash = camera.find('/');
  ExifTokenValues values;
  values[0] = camera.substr(0, slash);
  values[1] = slash == std::string::npos ? std::string() : camera.substr(slash + 1);
  // No "F" is added here, since the summary value already begins with it.
  values[9] = SummaryValue(summary, "光圈系数");
  values[12] = SummaryValue(summary, "快门速度");
  values[13] = SummaryValue(summary, "焦距");
  values[15] = SummaryValue(summary, "ISO感光度");
  return values;
}

ExifTokenValues ExifValuesOf(const std::string& path) {
  if (HoldsExifBlock(FileTypeOf(path))) {
    CameraExifFields fields;
    // A failed read ends in empty values; it does not go on to try the file as RAW.
    if (ReadPictureExifFields(path, fields)) return JpegTokenValues(fields);
    return {};
  }
  if (IsRaw(path)) return RawTokenValues(RawMetadataSummary(path));
  return {};
}

bool ModificationTime(const std::string& path, std::tm& local) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  const std::time_t seconds = st.st_mtim.tv_sec;
  // localtime_r fills the caller's struct, whereas localtime would share one static buffer between
  // threads.
  return ::localtime_r(&seconds, &local) != nullptr;
}

std::string FormatTime(const std::tm& time, const char* format) {
  char buffer[64];
  // strftime returns 0 when the text does not fit, which gives an empty string here.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
  return std::string(buffer, length);
}

}  // namespace

std::string ExpandTemplateTokens(std::string_view text, const std::string& path,
                                 std::string_view source_name, long long number, int digits,
                                 const Bitmap* bitmap) {
  std::error_code error;
  // With an error_code a missing or inaccessible path gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return std::string(text);

  std::string result(text);
  std::tm modified{};
  if (ModificationTime(path, modified)) {
    result = ReplaceAll(result, "<文件日期>", FormatTime(modified, "%Y%m%d"));
    result = ReplaceAll(result, "<文件日期和时间>", FormatTime(modified, "%Y%m%d_%H%M%S"));
  }
  result = ReplaceAll(result, "<原文件名>", source_name);
  result = ReplaceAll(result, "<序号>", ZeroPad(number, digits > 0 ? digits : 0));

  int width = 0;
  int height = 0;
  // A bitmap takes precedence over the file, so the tokens show the size of the picture in memory.
  if (bitmap != nullptr) {
    width = bitmap->width();
    height = bitmap->height();
  } else if (result.find("<图像:") != std::string::npos && !PictureSize(path, &width, &height)) {
    // Whatever a failed PictureSize left in them, both are written as 0.
    width = height = 0;
  }
  result = ReplaceAll(result, "<图像:宽度>", std::to_string(width));
  result = ReplaceAll(result, "<图像:高度>", std::to_string(height));

  if (result.find("<EXIF:") != std::string::npos) {
    const ExifTokenValues values = ExifValuesOf(path);
    // The closing ">" belongs to each token, so "<EXIF:拍摄日期>" does not match inside
    // "<EXIF:拍摄日期中文>".
    for (std::size_t i = 0; i < kExifTokens.size(); ++i)
      result = ReplaceAll(result, kExifTokens[i], values[i]);
  }
  return result;
}

}  // namespace zelu
