/*
 * Moves the compress dialog's values between the ini file and CompressSettings, and turns them
 * into scheme text. Two field tables split the keys so that the resize-only form can write the
 * size keys alone. CompressSchemeText gets the size and its display text together from ChosenSize,
 * then adds quality and limit.
 */
#include "engine/operations/compress/compress_settings.h"

#include <array>
#include <string_view>

#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

// The order matches MaxSide and the second px number, which ResizeTarget switches on; reordering
// would show one side and resize by another.
constexpr std::array<std::string_view, 4> kSideNames = {"长边", "短边", "宽度", "高度"};

// What the boxes ask for; the display part of the scheme text goes with it.
struct Choice {
  std::string display;
  ResizeRequest size;
};

Choice ChosenSize(const CompressSettings& s) {
  if (s.size_type == 1) return {s.scale + "%", {1, ToIntOr(s.scale, 100), 0}};
  if (s.size_type == 2) {
    return {std::to_string(s.width) + "*" + std::to_string(s.height), {2, s.width, s.height}};
  }
  const int pixels = ToIntOr(s.max_px, 800);
  // MaxSide is read without a range, so an index outside the array falls back to 0, the long side.
  const int side = s.max_side >= 0 && s.max_side < 4 ? s.max_side : 0;
  return {std::string(kSideNames[side]) + std::to_string(pixels), {0, pixels, side}};
}

}  // namespace

const FieldTable<CompressSettings>& CompressSettings::SizeFields() {
  static const FieldTable<CompressSettings> table{
      kCompressSection,
      {IntegerField<&CompressSettings::size_type>("SizeType", kResizeModes,
                                                  OutOfRange::kUseDefault),
       IntegerField<&CompressSettings::max_side>("MaxSide"),
       TextField<&CompressSettings::max_px>("MaxPx"),
       TextField<&CompressSettings::scale>("Scale")}};
  return table;
}

const FieldTable<CompressSettings>& CompressSettings::QualityFields() {
  static const FieldTable<CompressSettings> table{
      kCompressSection,
      {IntegerField<&CompressSettings::jpeg_quality>("JpgQty", kDialogQualityRange),
       BoolField<&CompressSettings::limit_on>("bLimitSize"),
       IntegerField<&CompressSettings::limit, &SizeLimitCommand::limit_kb>("LimitSize",
                                                                           kLimitKbRange),
       IntegerField<&CompressSettings::limit, &SizeLimitCommand::lowest_quality>(
           "LimitQty", kLowestQualityRange)}};
  return table;
}

CompressSettings CompressSettings::Read(const IniFile& ini) {
  // Both tables fill the same object, so the second read adds to what the first one stored.
  CompressSettings settings = SizeFields().Read(ini);
  QualityFields().ReadInto(ini, settings);
  return settings;
}

void CompressSettings::Write(IniFile& ini) const {
  SizeFields().Write(*this, ini);
  if (!resize_only) QualityFields().Write(*this, ini);
}

// The default settings give 长边800$#,t=1,Size=0,px=800/0,SaveQty=85 and, with the limit on,
// LimitSize=100,LimitQty=70 after it.
std::string CompressSchemeText(const CompressSettings& settings) {
  const Choice choice = ChosenSize(settings);
  CompressCommand command{choice.size, {}, {}};
  if (!settings.resize_only) {
    command.quality = settings.jpeg_quality;
    if (settings.limit_on) command.limit = settings.limit;
  }
  return JoinSchemeText(choice.display, WriteCompressCommand(command));
}

}  // namespace zelu
