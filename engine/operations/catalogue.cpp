/*
 * Holds the table of batch operations: for each code the function that runs it, its texts, an
 * example command, its keys with their ranges, and its buttons. The table is built once, on first
 * use, and not changed afterwards. The lookups by code, by page and in code order hand out
 * pointers into it, not copies. Argument checking reads the same rows, so a key added to or
 * changed in a row changes what a command may contain.
 */
#include "engine/operations/catalogue.h"

#include <algorithm>

#include "engine/core/translate.h"
#include "engine/imaging/auto_contrast.h"
#include "engine/imaging/auto_levels.h"
#include "engine/imaging/black_white.h"
#include "engine/imaging/colour_equalize.h"
#include "engine/imaging/defog.h"
#include "engine/imaging/digital_light.h"
#include "engine/imaging/exposure_fix.h"
#include "engine/imaging/fill_light.h"
#include "engine/imaging/negative.h"
#include "engine/imaging/sharpen_auto.h"
#include "engine/imaging/vintage.h"
#include "engine/operations/compress/compress_executor.h"
#include "engine/operations/convert/convert_executor.h"
#include "engine/operations/crop/auto_crop_executor.h"
#include "engine/operations/enhance/enhance_executor.h"
#include "engine/operations/enhance/enhancement_filters.h"
#include "engine/operations/rotate/rotate_executor.h"
#include "engine/operations/text/text_executor.h"
#include "engine/operations/watermark/watermark_executor.h"
#include "engine/operations/white_balance/white_balance_executor.h"

namespace zelu {

namespace {

using C = OperationCode;
using P = CombinationPage;
using T = ArgumentType;

// The keys the compress forms share with the size limit.
const Argument kLimitSize{"LimitSize", T::kInteger, "",
                          TrLater("a JPEG size limit in KB (with LimitQty); without it none")};
// The last two values are the bounds, so ArgumentProblem accepts 0 and 100 and refuses 101. The
// default "0" makes the key optional, and DescribeArgument begins its text with "integer 0-100,
// default 0". Both limit keys are shared with the size-limit row, so an edit here reaches three
// rows.
const Argument kLimitQuality{"LimitQty", T::kInteger, "0",
                             TrLater("the lowest quality the size limit may use"), 0, 100};

// Both compress rows call this, so the shop preset and the custom form take the same keys and
// ranges. Size and px have a null default and must be given; the others may be left out.
std::vector<Argument> CompressArguments() {
  // ArgumentProblem goes through the keys in this order, so a command lacking both Size and px is
  // refused for Size. As a packed key px is checked only for being present; its pieces are not
  // looked at there. In the rows' example "Size=0,px=640/0" the 0 after the slash picks the long
  // side and 640 is its length.
  return {
      {"Size", T::kInteger, nullptr,
       TrLater("0 a side (px=N/0 long, /1 short, /2 width, /3 height), 1 percent (px=N), "
               "2 exact size (px=W/H)"),
       0, 2},
      {"px", T::kPacked, nullptr, TrLater("the size, as Size says")},
      {"SaveQty", T::kInteger, "",
       TrLater("the JPEG quality; without it, or under 30, the run's quality level"), 0, 100},
      kLimitSize,
      kLimitQuality,
  };
}

// A one-click enhancement: a filter with fixed arguments and no keys.
CatalogueRow Enhancement(C code, const char* label, void (*filter)(Bitmap&), const char* summary,
                         CombinationButton button, const char* icon) {
  // These rows all share RunEnhancement as their operation and differ in the filter stored beside
  // it. The filter is a plain function pointer, so only a function or a lambda without captures
  // fits; strengths such as the 50 of Defog are therefore written inside the lambda. With no keys
  // the code alone makes a complete command, which is why CommandStart can serve as the example.
  // Fields not named here keep the defaults of CatalogueRow.
  return {.operation = {code, label, RunEnhancement, {}},
          .enhancement = filter,
          .summary = summary,
          .example = CommandStart(code),
          .combination = button,
          .icon = icon};
}

// Designated initializers must follow the order in which CatalogueRow declares its members, so a
// field added to a row has to go in its declared place. Texts are wrapped in TrLater here and
// translated where they are used, as DescribeArgument does with Tr for a key's meaning. Clr of the
// white-balance row has the default "" although WB=2 needs it: the argument check sees one key at
// a time and cannot make one depend on another, so a missing Clr passes there.
std::vector<CatalogueRow> Rows() {
  // The order of the rows is data, not code order: the row whose example starts with t=101 stands
  // before the one with t=1. CombinationPageRows keeps this order, so moving a row moves its entry
  // on its page; the common page runs from scaling through format, rotation, text, watermark, size
  // limit, cropping and sharpening to fill light. Some rows share a filter and differ in its
  // arguments: DigitalLight gets 10 to brighten and -10 to darken, and ExposureFix takes a flag
  // and a strength. Each code should occur once, since FindCatalogueRow stops at the first match.
  std::vector<CatalogueRow> rows = {
      {.operation = {C::kShopCompress, TrLater("当前正在进行：旺旺批量压缩"), RunCompress,
                     CompressLoadEighths},
       .summary = TrLater("resize and compress, the online-shop preset"),
       .example = "t=101,Size=0,px=640/0,SaveQty=85,LimitSize=200,LimitQty=70",
       .arguments = CompressArguments(),
       .tool_bar = ToolBarButton{"tBtn1WW", TrLater("旺旺压缩"), "", true},
       .icon = "compress"},
      {.operation = {C::kCompress, TrLater("当前正在进行：自定义批量压缩"), RunCompress,
                     CompressLoadEighths},
       .placement = ActionPlacement::kTop,
       .summary = TrLater("resize and compress"),
       .example = "t=1,Size=0,px=800/0,SaveQty=85,LimitSize=200,LimitQty=70",
       .arguments = CompressArguments(),
       .tool_bar = ToolBarButton{"tBtn1", TrLater("压缩"), TrLater("自定义批量压缩")},
       .combination = CombinationButton{P::kCommon, TrLater("缩放")},
       .icon = "compress"},
      {.operation = {C::kConvert, TrLater("当前正在进行：批量格式转换"), RunConvert, {}},
       .placement = ActionPlacement::kTail,
       .summary = TrLater("save in another format"),
       .example = "t=2,Type=3",
       .arguments = {{"Type", T::kInteger, nullptr,
                      TrLater("0 BMP, 1 JPEG, 2 GIF, 3 PNG, 4 TIFF, 5 Targa, 6 PCX, 7 PBM, "
                              "8 PGM, 9 PPM, 10 ICO, 11 WMF, 12 EMF, 13 WebP, 14 AVIF"),
                      0, 14}},
       .tool_bar = ToolBarButton{"tBtn2", TrLater("转格式"), TrLater("批量转换格式")},
       .combination = CombinationButton{P::kCommon, TrLater("转换格式")},
       .icon = "convert"},
      {.operation = {C::kRotate, TrLater("当前正在进行：批量旋转"), RunRotate, {}, {}, true},
       .summary = TrLater("turn or flip"),
       .example = "t=3,Type=2,UnLoss=1",
       .arguments = {{"Type", T::kInteger, nullptr,
                      TrLater("0 left, 1 180 degrees, 2 right, 3 mirror, 4 flip"), 0, 4},
                     {"UnLoss", T::kInteger, "0",
                      TrLater("1 turns a JPEG without recompressing when the turn is the only "
                              "command"),
                      0, 1}},
       .tool_bar = ToolBarButton{"tBtn3", TrLater("旋转"), TrLater("批量旋转")},
       .combination = CombinationButton{P::kCommon, TrLater("旋转")},
       .icon = "rotate"},
      {.operation = {C::kAddText, TrLater("当前正在进行：批量添加文字"), RunAddText, {},
                     TrLater("the text could not be added")},
       .summary = TrLater("add text"),
       .example = "t=4,\"Word=<原文件名>\",Pos=8/10/10,SrcW=800,\"Font=DejaVu Sans/24/clWhite\","
                  "\"FontStyle=0/0/0/0/0/0/0/0/0/0\"",
       .arguments =
           {{"Word", T::kText, "", TrLater("the text, with tokens; >`^ breaks the line")},
            {"Pos", T::kPacked, nullptr, TrLater("position/x offset/y offset")},
            {"SrcW", T::kInteger, nullptr, TrLater("the picture width it was designed on")},
            {"Font", T::kPacked, nullptr, TrLater("face/points/colour")},
            {"FontStyle", T::kPacked, nullptr,
             TrLater("smooth/align/bold/italic/underline/strike-out/transparency/rotation/"
                     "hollow/shadow")}},
       .tool_bar = ToolBarButton{"tBtn4", TrLater("文字"), TrLater("批量添加文字")},
       .combination = CombinationButton{P::kCommon, TrLater("添加文字")},
       .icon = "text"},
      {.operation = {C::kWatermark, TrLater("当前正在进行：批量添加水印"), RunWatermark, {},
                     TrLater("the watermark could not be added")},
       .summary = TrLater("add a watermark picture"),
       .example = "t=5,\"File=/home/me/logo.png\",SrcW=800,Attr=100/8/10/10,"
                  "Eff=0/30/0/0-0/0-5-5-clBlack/0-clWhite",
       .arguments =
           {{"File", T::kText, nullptr, TrLater("the watermark picture")},
            {"SrcW", T::kInteger, nullptr, TrLater("the picture width it was designed on")},
            {"Attr", T::kPacked, nullptr, TrLater("size percent/position/x offset/y offset")},
            {"Eff", T::kPacked, nullptr,
             TrLater("mode/transparency/rotation/flip/shadow/transparent colour")}},
       .tool_bar = ToolBarButton{"tBtn5", TrLater("水印"), TrLater("批量添加水印")},
       .combination = CombinationButton{P::kCommon, TrLater("添加水印")},
       .icon = "watermark"},
      {.operation = {C::kSizeLimit, TrLater("当前正在进行：JPEG限制大小"), RunSizeLimit, {}},
       .placement = ActionPlacement::kTail,
       .summary = TrLater("save as JPEG within a size limit"),
       .example = "t=7,LimitSize=200,LimitQty=70",
       .arguments = {kLimitSize, kLimitQuality},
       .combination =
           CombinationButton{P::kCommon, TrLater("JPG限制大小"), TrLater("限制JPEG文件大小")},
       .icon = "size_limit"},
      {.operation = {C::kAutoCrop, TrLater("当前正在进行：自动裁剪"), RunAutoCrop, {}},
       .summary = TrLater("crop the centre to a ratio (turned for portrait pictures)"),
       .example = "t=8,w=16,h=9",
       .arguments = {{"w", T::kInteger, nullptr, TrLater("the ratio's width")},
                     {"h", T::kInteger, nullptr, TrLater("the ratio's height")}},
       .combination = CombinationButton{P::kCommon, TrLater("自动裁剪")},
       .icon = "auto_crop"},
      Enhancement(C::kAutoSharpen, TrLater("当前正在进行：自动锐化"),
                  [](Bitmap& b) { SharpenAuto(b); }, TrLater("sharpen automatically"),
                  {P::kCommon, TrLater("自动锐化")}, "sharpen"),
      Enhancement(C::kDenoise, TrLater("当前正在进行：去噪"), Denoise, TrLater("noise removal"),
                  {P::kDigital, TrLater("去噪")}, "denoise"),
      Enhancement(C::kDefog, TrLater("当前正在进行：去雾"), [](Bitmap& b) { Defog(b, 50); },
                  TrLater("haze removal"), {P::kDigital, TrLater("去雾")}, "defog"),
      Enhancement(C::kUnderExposure, TrLater("当前正在进行：曝光不足修复"),
                  [](Bitmap& b) { ExposureFix(b, false, 40, true); },
                  TrLater("under-exposure repair"), {P::kDigital, TrLater("曝光修复")},
                  "under_exposure"),
      Enhancement(C::kOverExposure, TrLater("当前正在进行：过曝修复"),
                  [](Bitmap& b) { ExposureFix(b, true, 30, true); },
                  TrLater("over-exposure repair"), {P::kDigital, TrLater("过曝修复")},
                  "over_exposure"),
      Enhancement(C::kVintage, TrLater("当前正在进行：经典怀旧"), Vintage, TrLater("vintage"),
                  {P::kDigital, TrLater("经典怀旧")}, "vintage"),
      Enhancement(C::kBlackWhite, TrLater("当前正在进行：黑白照片"), BlackWhite,
                  TrLater("black and white"), {P::kDigital, TrLater("黑白照片")}, "black_white"),
      Enhancement(C::kNegative, TrLater("当前正在进行：底片效果"), Negative, TrLater("negative"),
                  {P::kDigital, TrLater("底片")}, "negative"),
      Enhancement(C::kFillLight, TrLater("当前正在进行：自动补光"), AutoFillLight,
                  TrLater("fill light"), {P::kCommon, TrLater("自动补光")}, "fill_light"),
      Enhancement(C::kBrighten, TrLater("当前正在进行：数码加光"),
                  [](Bitmap& b) { DigitalLight(b, 10); }, TrLater("brighten"),
                  {P::kColour, TrLater("加亮")}, "brighten"),
      Enhancement(C::kDarken, TrLater("当前正在进行：数码减光"),
                  [](Bitmap& b) { DigitalLight(b, -10); }, TrLater("darken"),
                  {P::kColour, TrLater("变暗")}, "darken"),
      Enhancement(C::kAutoLevels, TrLater("当前正在进行：自动色阶"), AutoLevels,
                  TrLater("automatic levels"), {P::kColour, TrLater("自动色阶")}, "auto_levels"),
      Enhancement(C::kColourEqualize, TrLater("当前正在进行：色彩均衡化"),
                  [](Bitmap& b) { ColorEqualize(b); }, TrLater("colour equalisation"),
                  {P::kColour, TrLater("均衡化")}, "equalize"),
      {.operation = {C::kWhiteBalance, TrLater("当前正在进行：白平衡"), RunWhiteBalance, {}},
       .summary = TrLater("white balance"),
       .example = "t=56,WB=2,Clr=$001E8CB4",
       .arguments = {{"WB", T::kInteger, nullptr,
                      TrLater("0 automatic, 1 grey world, 2 to the reference colour Clr"), 0, 2},
                     {"Clr", T::kColour, "", TrLater("the reference colour, needed with WB=2")}},
       .combination = CombinationButton{P::kColour, TrLater("白平衡")},
       .icon = "white_balance"},
      Enhancement(C::kAutoContrast, TrLater("当前正在进行：自动对比度"), AutoContrast,
                  TrLater("automatic contrast"), {P::kColour, TrLater("自动对比度")},
                  "auto_contrast"),
  };
  return rows;
}

}  // namespace

// The span refers to a static vector, so it and pointers to its rows stay valid after the call,
// until the program's statics are destroyed.
std::span<const CatalogueRow> Catalogue() {
  // A function-local static is initialised on the first call, and the language makes concurrent
  // first callers wait, so no lock is needed here.
  static const std::vector<CatalogueRow> rows = Rows();
  return rows;
}

// Searches from the front and gives nullptr for a code without a row, which callers have to test
// before use, as ArgumentProblem does.
const CatalogueRow* FindCatalogueRow(int code) {
  const std::span<const CatalogueRow> rows = Catalogue();
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [code](const CatalogueRow& row) { return row.code() == code; });
  // &* turns the iterator into a plain pointer to the row in the static table, not to anything
  // owned by the local span.
  return found == rows.end() ? nullptr : &*found;
}

// Sorts pointers and leaves the rows where they are, so the table keeps its own order for the page
// lists.
std::vector<const CatalogueRow*> RowsByCode() {
  std::vector<const CatalogueRow*> rows;
  // The loop variable has to be a reference: the address of a copy would dangle after each pass.
  for (const CatalogueRow& row : Catalogue()) rows.push_back(&row);
  // std::sort does not keep the order of equal elements, so the result is fully determined only
  // while codes are distinct.
  std::sort(rows.begin(), rows.end(),
            [](const CatalogueRow* a, const CatalogueRow* b) { return a->code() < b->code(); });
  return rows;
}

// Rows without a combination button, such as the shop compress preset, appear on no page; the
// button is tested before its page is read. A page without rows gives an empty vector.
std::vector<const CatalogueRow*> CombinationPageRows(CombinationPage page) {
  std::vector<const CatalogueRow*> rows;
  for (const CatalogueRow& row : Catalogue())
    if (row.combination && row.combination->page == page) rows.push_back(&row);
  return rows;
}

// Shifts codes 1 to 8 up by ten and leaves the rest as they are: 3 becomes 13 and 8 becomes 18,
// while 56 stays 56. Tags are distinct only while no other row uses a code from 11 to 18.
int CombinationTag(const CatalogueRow& row) {
  return row.code() >= 1 && row.code() <= 8 ? row.code() + 10 : row.code();
}

}  // namespace zelu
