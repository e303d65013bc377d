/*
 * Holds the fixed ratio menu and turns an item's hint text into the numbers of an auto-crop
 * command.
 */
#include "engine/operations/crop/crop_ratios.h"

#include <array>

#include "engine/core/command_text.h"
#include "engine/core/text_util.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

// Being above 0, this fallback passes CropToRatio's check on the ratio sides.
constexpr int kNotANumber = 10000;
constexpr std::size_t kHeightChars = 6;

constexpr std::array<CropRatioItem, 14> kMenu = {{
    {TrLater("3：2 比例裁剪"), "3:2"},
    {TrLater("4：3 比例裁剪"), "4:3"},
    {TrLater("16：9 比例裁剪"), "16:9", true},
    {TrLater("1R/1寸照片裁剪"), "35:25"},
    {TrLater("2R/2寸照片裁剪"), "53:35"},
    {TrLater("3R/5寸照片裁剪"), "127:89"},
    {TrLater("4R/6寸照片裁剪"), "152:102"},
    {TrLater("5R/7寸照片裁剪"), "178:127"},
    {TrLater("6R/8寸照片裁剪"), "203:152"},
    {TrLater("8R/10寸照片裁剪"), "254:203", true},
    {TrLater("2代身份证"), "26:32"},
    {TrLater("护照/港澳通行证"), "33:48"},
    {TrLater("驾驶执照"), "22:32"},
    {TrLater("QQ/MSN/论坛头像"), "1:1"},
}};

}  // namespace

std::span<const CropRatioItem> CropRatioMenu() { return kMenu; }

AutoCropCommand AutoCropForHint(std::string_view hint) {
  // Without a colon the whole hint is read as the height part.
  const std::size_t colon = hint.find(':');
  const std::string_view before = colon == std::string_view::npos ? "" : hint.substr(0, colon);
  // The cut to six characters comes before the trim, so leading blanks use up the limit: two
  // blanks followed by 12345 are cut to two blanks and 1234, which reads as 1234.
  const std::string_view after =
      (colon == std::string_view::npos ? hint : hint.substr(colon + 1)).substr(0, kHeightChars);
  return {ToIntOr(TrimBlanks(before), kNotANumber), ToIntOr(TrimBlanks(after), kNotANumber)};
}

}  // namespace zelu
