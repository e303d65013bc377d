#include "batch/executor.h"

#include "batch/picture_run.h"
#include "formats/jpeg_size_limiter.h"
#include "formats/quality_mapping.h"

namespace zelu {

Bitmap& ExecutorContext::bitmap() { return picture_.bitmap(); }
std::optional<UprightSize> ExecutorContext::shrunk_from() const { return picture_.shrunk_from(); }
const std::string& ExecutorContext::source_path() const { return picture_.source(); }
FileTime ExecutorContext::source_time() const { return picture_.source_time(); }
const BatchInfo& ExecutorContext::info() const { return picture_.shared().info; }
RunState& ExecutorContext::run_state() { return picture_.state(); }

void ExecutorContext::ShowMessage(const std::string& text) { picture_.shared().ShowMessage(text); }

WriterSettings ExecutorContext::writer_settings() const {
  WriterSettings settings;
  settings.software_text = info().exif_software;
  RunShared* shared = &picture_.shared();
  // The writer is called outside the host lock, so its message may take the lock.
  settings.show_message = [shared](const std::string& text) { shared->ShowMessage(text); };
  return settings;
}

std::optional<OutputFile> ExecutorContext::NameOutput(bool save_as_jpeg,
                                                      std::string_view base_path) {
  OutputName name =
      picture_.NameOutput(base_path.empty() ? source_path() : base_path, save_as_jpeg, is_last_);
  if (name.kind != OutputName::kPath) return std::nullopt;
  return std::move(name.file);
}

bool ExecutorContext::Save(const OutputFile& output, const SaveOptions& options) {
  if (!is_last_) return true;
  const BatchInfo& run_info = info();
  const std::string exif_source = run_info.save_exif ? source_path() : std::string();
  WriterSettings settings = writer_settings();
  settings.x_resolution = settings.y_resolution = options.resolution;
  WriteResult written;
  if (options.limit_kb > 0 && output.type == kTypeJpeg) {
    const int quality =
        options.quality.value_or(LevelToParameter(output.type, run_info.save_quality));
    written = WriteJpegWithinLimit(bitmap(), output, quality, run_info.compress_func,
                                   options.lowest_quality, options.limit_kb, exif_source, settings);
  } else {
    const int parameter = options.quality ? QualityToParameter(output.type, *options.quality)
                                          : LevelToParameter(output.type, run_info.save_quality);
    written = WritePicture(bitmap(), output, parameter, exif_source, settings);
  }
  if (written && run_info.keep_update_time) SetFileDate(output.path, source_time());
  RecordWrite(output, written);
  return written.ok;
}

bool ExecutorContext::Finish() {
  const std::optional<OutputFile> output = NameOutput(info().save_to_jpeg);
  return !output || Save(*output);
}

void ExecutorContext::RecordWrite(const OutputFile& output, const WriteResult& written) {
  picture_.RecordWrite(output, written);
}

void ExecutorContext::Refuse(std::string reason) { picture_.Refuse(std::move(reason)); }

}  // namespace zelu
