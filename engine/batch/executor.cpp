/*
 * Gives an operation its view of one picture: the calls go through to the PictureRun behind the
 * context, and the saving steps turn the run's settings into encoder parameters. An executor
 * changes the bitmap, asks NameOutput for a file and passes that to Save, or calls Finish for both
 * steps. Save leaves encoded bytes with the picture and writes no file itself.
 */
#include "engine/batch/executor.h"

#include <utility>

#include "engine/batch/picture_run.h"
#include "engine/formats/jpeg_size_limiter.h"
#include "engine/formats/quality_mapping.h"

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
  // The lambda holds the shared run state and not this context, so it stays valid after the
  // executor call that made it has ended.
  settings.show_message = [shared](const std::string& text) { shared->ShowMessage(text); };
  return settings;
}

std::optional<OutputFile> ExecutorContext::NameOutput(bool save_as_jpeg,
                                                      std::string_view base_path) {
  return picture_.PlanOutput(base_path.empty() ? source_path() : base_path, save_as_jpeg);
}

bool ExecutorContext::Save(const OutputFile& output, const SaveOptions& options) {
  // An earlier command reports success without encoding, so executors can call Save without asking
  // whether they are the last.
  if (!is_last_) return true;
  const BatchInfo& run_info = info();
  const std::string exif_source = run_info.save_exif ? source_path() : std::string();
  WriterSettings settings = writer_settings();
  settings.x_resolution = settings.y_resolution = options.resolution;
  std::vector<std::uint8_t> bytes;
  WriteResult encoded;
  // Only a JPEG goes through the limiter; with limit_kb at 200, another format still takes the
  // plain branch.
  if (options.limit_kb > 0 && output.type == kTypeJpeg) {
    const int quality =
        options.quality.value_or(LevelToParameter(output.type, run_info.save_quality));
    encoded = EncodeJpegWithinLimit(bitmap(), output, quality, run_info.compress_func,
                                    options.lowest_quality, options.limit_kb, exif_source, settings,
                                    bytes);
  } else {
    // A given quality of 80 is mapped from the 1 to 100 scale; without one the level, 3 by
    // default, is mapped instead.
    const int parameter = options.quality ? QualityToParameter(output.type, *options.quality)
                                          : LevelToParameter(output.type, run_info.save_quality);
    encoded = EncodePicture(bitmap(), output, parameter, exif_source, settings, bytes);
  }
  if (!encoded) {
    picture_.EncodingFailed(encoded.reason);
    return false;
  }
  picture_.Deposit(output, std::move(bytes), run_info.keep_update_time, std::move(encoded.note));
  return true;
}

bool ExecutorContext::SaveEncoded(const OutputFile& output, std::vector<std::uint8_t> bytes,
                                  bool keep_source_time) {
  if (!is_last_) return true;
  picture_.Deposit(output, std::move(bytes), keep_source_time, {});
  return true;
}

bool ExecutorContext::Finish() {
  const std::optional<OutputFile> output = NameOutput(info().save_to_jpeg);
  // No planned output means the run is stopping, which counts as success here: false is kept for a
  // picture that could not be encoded.
  return !output || Save(*output);
}

void ExecutorContext::Refuse(std::string reason) { picture_.Refuse(std::move(reason)); }

}  // namespace zelu
