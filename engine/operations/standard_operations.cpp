#include "operations/standard_operations.h"

#include "operations/compress/compress_executor.h"
#include "operations/convert/convert_executor.h"
#include "operations/crop/auto_crop_executor.h"
#include "operations/enhance/enhance_executor.h"
#include "operations/rotate/rotate_executor.h"
#include "operations/text/text_executor.h"
#include "operations/watermark/watermark_executor.h"
#include "operations/white_balance/white_balance_executor.h"

namespace zelu {

void AddStandardOperations(OperationRegistry& registry) {
  using C = OperationCode;
  // Codes not listed here do nothing, like codes outside the catalogue.
  const Operation rows[] = {
      {C::kCompress, "当前正在进行：自定义批量压缩", RunCompress, CompressLoadEighths, {}},
      {C::kShopCompress, "当前正在进行：旺旺批量压缩", RunCompress, CompressLoadEighths, {}},
      {C::kConvert, "当前正在进行：批量格式转换", RunConvert, {}, {}},
      {C::kRotate, "当前正在进行：批量旋转", RunRotate, {}, {}, true},
      {C::kAddText, "当前正在进行：批量添加文字", RunAddText, {}, "the text could not be added"},
      {C::kWatermark,
       "当前正在进行：批量添加水印",
       RunWatermark,
       {},
       "the watermark could not be added"},
      {C::kSizeLimit, "当前正在进行：JPEG限制大小", RunSizeLimit, {}, {}},
      {C::kAutoCrop, "当前正在进行：自动裁剪", RunAutoCrop, {}, {}},
      {C::kAutoSharpen, "当前正在进行：自动锐化", RunEnhancement, {}, {}},
      {C::kDenoise, "当前正在进行：去噪", RunEnhancement, {}, {}},
      {C::kDefog, "当前正在进行：去雾", RunEnhancement, {}, {}},
      {C::kUnderExposure, "当前正在进行：曝光不足修复", RunEnhancement, {}, {}},
      {C::kOverExposure, "当前正在进行：过曝修复", RunEnhancement, {}, {}},
      {C::kVintage, "当前正在进行：经典怀旧", RunEnhancement, {}, {}},
      {C::kBlackWhite, "当前正在进行：黑白照片", RunEnhancement, {}, {}},
      {C::kNegative, "当前正在进行：底片效果", RunEnhancement, {}, {}},
      {C::kFillLight, "当前正在进行：自动补光", RunEnhancement, {}, {}},
      {C::kBrighten, "当前正在进行：数码加光", RunEnhancement, {}, {}},
      {C::kDarken, "当前正在进行：数码减光", RunEnhancement, {}, {}},
      {C::kAutoLevels, "当前正在进行：自动色阶", RunEnhancement, {}, {}},
      {C::kColourEqualize, "当前正在进行：色彩均衡化", RunEnhancement, {}, {}},
      {C::kAutoContrast, "当前正在进行：自动对比度", RunEnhancement, {}, {}},
      {C::kWhiteBalance, "当前正在进行：白平衡", RunWhiteBalance, {}, {}},
  };
  for (const Operation& row : rows) registry.Add(row);
}

}  // namespace zelu
