// Every settings record's section as written: an empty file gives each key with its
// default, in the order the keys are written; stored values come back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/ini_file.h"
#include "engine/operations/compress/compress_settings.h"
#include "engine/operations/convert/convert_settings.h"
#include "engine/operations/rotate/rotate_settings.h"
#include "engine/operations/text/text_settings.h"
#include "engine/operations/watermark/watermark_settings.h"
#include "engine/rename/rename_settings.h"
#include "engine/schemes/extra_options.h"
#include "engine/startup/file_select_settings.h"
#include "engine/startup/folder_picker_settings.h"

namespace zelu {
namespace {

// Reads stored into a record, adjusts it, and writes it into an empty file.
template <typename Record>
std::string Rewritten(std::string_view stored, void (*adjust)(Record&) = nullptr) {
  // Input and output are separate files, so the result holds just what Write puts out, and nothing
  // can survive merely by having been in the input.
  IniFile in;
  // A fatal assertion would not compile here, since the function returns a value.
  EXPECT_TRUE(in.Parse(stored));
  Record record = Record::Read(in);
  // Runs between reading and writing, for members that select which keys are written and are not
  // themselves among the keys of the section.
  if (adjust) adjust(record);
  IniFile out;
  record.Write(out);
  return out.ToText();
}

// Ties one record type, hidden behind a function pointer, to the two texts it is checked against.
// This lets one loop cover records of unrelated types.
struct RecordCase {
  // Printed with a failed comparison, to tell which record it was.
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  std::string (*rewrite)(std::string_view stored);
  const char* defaults;  // what an empty file writes
  // Has to list the same keys in the same order as they are written, because the comparison is on
  // the whole text and not key by key.
  const char* stored;    // values other than the defaults, in the written order
};

// A key added to a record must be added to both of its texts here, at the place where it is
// written. Some stored values are deliberately no numbers, such as MaxPx=12a, an empty Scale and
// FontSize=big: they must come back as the same text, not as a number or a default. Values like
// Type=-1 must likewise pass through unclamped.
const RecordCase kRecords[] = {
    {"compress",
     [](std::string_view stored) { return Rewritten<CompressSettings>(stored); },
     "[BatCompress]\nSizeType=0\nMaxSide=0\nMaxPx=800\nScale=100\nJpgQty=85\nbLimitSize=0\n"
     "LimitSize=100\nLimitQty=70\n",
     "[BatCompress]\nSizeType=2\nMaxSide=3\nMaxPx=12a\nScale=\nJpgQty=31\nbLimitSize=1\n"
     "LimitSize=250\nLimitQty=45\n"},
    {"compress, resize only",
     [](std::string_view stored) {
       // With resize_only set, writing stops after Scale: the JPEG quality and the size limit keys
       // are left out, so this mode needs texts of its own.
       return Rewritten<CompressSettings>(stored, [](CompressSettings& s) { s.resize_only = true; });
     },
     "[BatCompress]\nSizeType=0\nMaxSide=0\nMaxPx=800\nScale=100\n",
     "[BatCompress]\nSizeType=1\nMaxSide=1\nMaxPx=640\nScale=50\n"},
    {"convert", [](std::string_view stored) { return Rewritten<ConvertSettings>(stored); },
     "[BatConvert]\nType=1\n", "[BatConvert]\nType=-1\n"},
    {"rotate", [](std::string_view stored) { return Rewritten<RotateSettings>(stored); },
     "[BatRotate]\nType=0\nLossLess=1\n", "[BatRotate]\nType=4\nLossLess=0\n"},
    {"text", [](std::string_view stored) { return Rewritten<TextSettings>(stored); },
     "[BatchWord]\nTemplate=\nTextPosition=8\nOffsetX=0\nOffsetY=0\nFontName=-1\nFontStyle=0\n"
     "FontSize=24\nTextAlign=1\nFontColor=clBlue\nSmooth=1\nTransparency=0\nCalTransparency=50\n"
     "Rotate=0\nRotateDegree=0\nUnderline=0\nStrikeOut=0\nCenterBlank=0\nShadow=0\n"
     "ShadowOffSetX=1\nShadowOffSetY=1\nShadowColor=clBlack\n",
     "[BatchWord]\nTemplate=a>`^b\nTextPosition=3\nOffsetX=-12\nOffsetY=40\nFontName=5\n"
     "FontStyle=2\nFontSize=big\nTextAlign=4\nFontColor=$00123456\nSmooth=0\nTransparency=1\n"
     "CalTransparency=70\nRotate=1\nRotateDegree=-30\nUnderline=1\nStrikeOut=1\nCenterBlank=1\n"
     "Shadow=1\nShadowOffSetX=-3\nShadowOffSetY=4\nShadowColor=clGray\n"},
    {"watermark", [](std::string_view stored) { return Rewritten<WatermarkSettings>(stored); },
     "[BatchStamp]\nAdvance=0\nStampFile=-1\nSize=100\nTextPosition=8\nOffsetX=0\nOffsetY=0\n"
     "LayerMode=0\nTransparency=0\nCalTransparency=50\nRotate=0\nRotateDegree=0\nTurnHV=0\n"
     "TurnHVSel=0\nShadow=0\nShadowClr=clBlack\nShadowX=5\nShadowY=5\n",
     "[BatchStamp]\nAdvance=1\nStampFile=2\nSize=40\nTextPosition=0\nOffsetX=7\nOffsetY=-7\n"
     "LayerMode=3\nTransparency=1\nCalTransparency=20\nRotate=1\nRotateDegree=90\nTurnHV=1\n"
     "TurnHVSel=1\nShadow=1\nShadowClr=$00ABCDEF\nShadowX=-2\nShadowY=9\n"},
    {"rename", [](std::string_view stored) { return Rewritten<RenameSettings>(stored); },
     "[BatRename]\nProjMode=0\nMode=0\nAddText1=\nAddText2=\nDateF=0\nDateType=0\nModeIdx1=1\n"
     "ModeIdx2=4\nReplace1=\nReplace2=\nNumBegin=1\nNumLength=4\nReDiv=_\nReDivLen=4\n",
     "[BatRename]\nProjMode=1\nMode=3\nAddText1=旅行\nAddText2=后\nDateF=1\nDateType=1\n"
     "ModeIdx1=0\nModeIdx2=10\nReplace1=IMG\nReplace2=照片\nNumBegin=999\nNumLength=1\n"
     "ReDiv=-\nReDivLen=7\n"},
    {"extra options, size limit",
     [](std::string_view stored) { return Rewritten<ExtraOptionsSettings>(stored); },
     "[BatCombine]\nLimitSize=100\nLimitQty=70\n", "[BatCombine]\nLimitSize=300\nLimitQty=35\n"},
    {"extra options, white balance",
     [](std::string_view stored) {
       // The page decides which keys of the shared section BatCombine are written. The entry
       // before this one leaves the page as it was read and gets LimitSize and LimitQty; this page
       // gets WB and WBClr instead.
       return Rewritten<ExtraOptionsSettings>(
           stored, [](ExtraOptionsSettings& s) { s.page = ExtraOptionsPage::kWhiteBalance; });
     },
     "[BatCombine]\nWB=0\nWBClr=$001E8CB4\n", "[BatCombine]\nWB=2\nWBClr=clWhite\n"},
    {"folder picker",
     [](std::string_view stored) { return Rewritten<FolderPickerSettings>(stored); },
     "[SelPath]\nLastSel=\n", "[SelPath]\nLastSel=/home/图片\n"},
    {"file select", [](std::string_view stored) { return Rewritten<FileSelectSettings>(stored); },
     "[Zelu]\nSelFileType=0\nSelFileFolder=\nSelFileView=0\nSelFileLeft=210\n",
     "[Zelu]\nSelFileType=5\nSelFileFolder=/srv/相册\nSelFileView=2\nSelFileLeft=333\n"},
};

// Starts from text without any section, so each value in the output comes from the record's own
// defaults. A changed default or a reordered key makes the comparison fail.
TEST(SettingsRecords, AnEmptyFileWritesEveryKeyWithItsDefault) {
  for (const RecordCase& record : kRecords)
    EXPECT_EQ(record.rewrite(""), record.defaults) << record.name;
}

// Uses values that differ from the defaults, since a key that was written but never read would
// otherwise pass unnoticed. For example, LossLess=0 would come back as 1 if reading skipped it.
TEST(SettingsRecords, StoredValuesAreWrittenBackByteForByte) {
  for (const RecordCase& record : kRecords) {
    EXPECT_EQ(record.rewrite(record.stored), record.stored) << record.name;
    // And a file holding the defaults stays as it is.
    EXPECT_EQ(record.rewrite(record.defaults), record.defaults) << record.name;
  }
}

}  // namespace
}  // namespace zelu
