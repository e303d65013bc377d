#include "engine/batch/batch_info.h"

namespace zelu {

BatchInfo BatchInfo::Read(const IniFile& ini) {
  BatchInfo info;
  // Any value but 1 means the destination folder, as the window's radio buttons read it.
  info.save_to_type = ini.ReadInteger(kBatchSection, "SaveToType", 1) == 1
                          ? SaveTo::kSourceFolder
                          : SaveTo::kDestinationFolder;
  info.save_to = ini.ReadString(kBatchSection, "SaveTo", info.save_to);
  info.compress_func = ini.ReadInteger(kBatchSection, "CompressFunc", 1) == 0
                           ? ResizeMethod::kFast
                           : ResizeMethod::kHighQuality;
  info.over_save_type = ini.ReadInteger(kBatchSection, "OverSaveType", 1) == 1
                            ? NameClash::kAsk
                            : NameClash::kSerialNumber;
  info.save_quality = ini.ReadInteger(kBatchSection, "SaveQuality", info.save_quality);
  info.save_to_jpeg = ini.ReadBool(kBatchSection, "aSaveToJpeg", info.save_to_jpeg);
  info.keep_update_time = ini.ReadBool(kBatchSection, "KeepUpdTime", info.keep_update_time);
  info.save_exif = ini.ReadBool(kBatchSection, "SaveExif", info.save_exif);
  info.shrink_on_load = ini.ReadBool(kBatchSection, "ShrinkOnLoad", info.shrink_on_load);
  info.def_folder = ini.ReadString(kBatchSection, "DefFolder", info.def_folder);
  info.exif_software = ini.ReadString(kBatchSection, "ExifSoftware", info.exif_software);
  return info;
}

void BatchInfo::Write(IniFile& ini) const {
  ini.WriteString(kBatchSection, "DefFolder", def_folder);
  ini.WriteString(kBatchSection, "SaveTo", save_to);
  ini.WriteInteger(kBatchSection, "SaveToType", static_cast<int>(save_to_type));
  ini.WriteInteger(kBatchSection, "CompressFunc", static_cast<int>(compress_func));
  ini.WriteInteger(kBatchSection, "SaveQuality", save_quality);
  ini.WriteBool(kBatchSection, "aSaveToJpeg", save_to_jpeg);
  ini.WriteBool(kBatchSection, "KeepUpdTime", keep_update_time);
  ini.WriteBool(kBatchSection, "SaveExif", save_exif);
  ini.WriteBool(kBatchSection, "ShrinkOnLoad", shrink_on_load);
  ini.WriteInteger(kBatchSection, "OverSaveType", static_cast<int>(over_save_type));
  ini.WriteString(kBatchSection, "ExifSoftware", exif_software);
}

}  // namespace zelu
