#include "engine/batch/batch_info.h"

namespace zelu {

namespace {

// The three choices stored as numbers, read as the window's buttons read them: SaveToType
// 1 is the source folder and any other number the destination; CompressFunc 0 is the fast
// method and any other number the careful one; OverSaveType 1 asks and any other number
// numbers the new file.
constexpr auto kSaveToGet = [](const BatchInfo& info) {
  return static_cast<int>(info.save_to_type);
};
constexpr auto kSaveToSet = [](BatchInfo& info, int stored) {
  info.save_to_type = stored == 1 ? SaveTo::kSourceFolder : SaveTo::kDestinationFolder;
};
constexpr auto kMethodGet = [](const BatchInfo& info) {
  return static_cast<int>(info.compress_func);
};
constexpr auto kMethodSet = [](BatchInfo& info, int stored) {
  info.compress_func = stored == 0 ? ResizeMethod::kFast : ResizeMethod::kHighQuality;
};
constexpr auto kClashGet = [](const BatchInfo& info) {
  return static_cast<int>(info.over_save_type);
};
constexpr auto kClashSet = [](BatchInfo& info, int stored) {
  info.over_save_type = stored == 1 ? NameClash::kAsk : NameClash::kSerialNumber;
};

}  // namespace

const FieldTable<BatchInfo>& BatchInfo::Fields() {
  static const FieldTable<BatchInfo> table{
      kBatchSection,
      {TextField<&BatchInfo::def_folder>("DefFolder"), TextField<&BatchInfo::save_to>("SaveTo"),
       PackedIntegerField<BatchInfo, kSaveToGet, kSaveToSet>("SaveToType"),
       PackedIntegerField<BatchInfo, kMethodGet, kMethodSet>("CompressFunc"),
       // The five levels of the advanced dialog's slider, from poor to best.
       IntegerField<&BatchInfo::save_quality>("SaveQuality", NumberRange{0, 4}),
       BoolField<&BatchInfo::save_to_jpeg>("aSaveToJpeg"),
       BoolField<&BatchInfo::keep_update_time>("KeepUpdTime"),
       BoolField<&BatchInfo::save_exif>("SaveExif"),
       BoolField<&BatchInfo::shrink_on_load>("ShrinkOnLoad"),
       PackedIntegerField<BatchInfo, kClashGet, kClashSet>("OverSaveType"),
       TextField<&BatchInfo::exif_software>("ExifSoftware")}};
  return table;
}

BatchInfo BatchInfo::Read(const IniFile& ini) { return Fields().Read(ini); }

void BatchInfo::Write(IniFile& ini) const { Fields().Write(*this, ini); }

}  // namespace zelu
