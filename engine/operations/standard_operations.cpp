#include "engine/operations/standard_operations.h"

#include "engine/core/translate.h"
#include "engine/operations/compress/compress_executor.h"
#include "engine/operations/convert/convert_executor.h"
#include "engine/operations/crop/auto_crop_executor.h"
#include "engine/operations/enhance/enhance_executor.h"
#include "engine/operations/rotate/rotate_executor.h"
#include "engine/operations/text/text_executor.h"
#include "engine/operations/watermark/watermark_executor.h"
#include "engine/operations/white_balance/white_balance_executor.h"

namespace zelu {

void AddStandardOperations(OperationRegistry& registry) {
  using C = OperationCode;
  // Codes not listed here do nothing, like codes outside the catalogue.
  const Operation rows[] = {
      {C::kCompress, TrLater("当前正在进行：自定义批量压缩"), RunCompress, CompressLoadEighths, {}},
      {C::kShopCompress,
       TrLater("当前正在进行：旺旺批量压缩"),
       RunCompress,
       CompressLoadEighths,
       {}},
      {C::kConvert, TrLater("当前正在进行：批量格式转换"), RunConvert, {}, {}},
      {C::kRotate, TrLater("当前正在进行：批量旋转"), RunRotate, {}, {}, true},
      {C::kAddText,
       TrLater("当前正在进行：批量添加文字"),
       RunAddText,
       {},
       TrLater("the text could not be added")},
      {C::kWatermark,
       TrLater("当前正在进行：批量添加水印"),
       RunWatermark,
       {},
       TrLater("the watermark could not be added")},
      {C::kSizeLimit, TrLater("当前正在进行：JPEG限制大小"), RunSizeLimit, {}, {}},
      {C::kAutoCrop, TrLater("当前正在进行：自动裁剪"), RunAutoCrop, {}, {}},
      {C::kAutoSharpen, TrLater("当前正在进行：自动锐化"), RunEnhancement, {}, {}},
      {C::kDenoise, TrLater("当前正在进行：去噪"), RunEnhancement, {}, {}},
      {C::kDefog, TrLater("当前正在进行：去雾"), RunEnhancement, {}, {}},
      {C::kUnderExposure, TrLater("当前正在进行：曝光不足修复"), RunEnhancement, {}, {}},
      {C::kOverExposure, TrLater("当前正在进行：过曝修复"), RunEnhancement, {}, {}},
      {C::kVintage, TrLater("当前正在进行：经典怀旧"), RunEnhancement, {}, {}},
      {C::kBlackWhite, TrLater("当前正在进行：黑白照片"), RunEnhancement, {}, {}},
      {C::kNegative, TrLater("当前正在进行：底片效果"), RunEnhancement, {}, {}},
      {C::kFillLight, TrLater("当前正在进行：自动补光"), RunEnhancement, {}, {}},
      {C::kBrighten, TrLater("当前正在进行：数码加光"), RunEnhancement, {}, {}},
      {C::kDarken, TrLater("当前正在进行：数码减光"), RunEnhancement, {}, {}},
      {C::kAutoLevels, TrLater("当前正在进行：自动色阶"), RunEnhancement, {}, {}},
      {C::kColourEqualize, TrLater("当前正在进行：色彩均衡化"), RunEnhancement, {}, {}},
      {C::kAutoContrast, TrLater("当前正在进行：自动对比度"), RunEnhancement, {}, {}},
      {C::kWhiteBalance, TrLater("当前正在进行：白平衡"), RunWhiteBalance, {}, {}},
  };
  for (const Operation& row : rows) registry.Add(row);
}

}  // namespace zelu
