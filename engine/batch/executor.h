// The contract between the run loop and the operations: an executor gets the picture in
// its working bitmap and the saving steps, and is found by operation code.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_info.h"
#include "batch/output_naming.h"
#include "batch/run_host.h"
#include "batch/run_state.h"
#include "core/bitmap.h"
#include "core/command_text.h"
#include "core/file_functions.h"
#include "formats/jpeg_load.h"
#include "formats/picture_writer.h"

namespace zelu {

class PictureRun;

// What one executor call sees: the picture and the steps that finish it.
class ExecutorContext {
 public:
  ExecutorContext(PictureRun& picture, int code, bool is_first)
      : picture_(picture), code_(code), is_first_(is_first) {}

  Bitmap& bitmap();
  // The upright size the full-size load gives, while the bitmap is a picture read smaller
  // for this (the first) command; nothing otherwise.
  std::optional<UprightSize> shrunk_from() const;
  const std::string& source_path() const;
  FileTime source_time() const;
  int code() const { return code_; }
  // True for the first command of the list: no earlier command has touched the bitmap.
  bool is_first() const { return is_first_; }
  const BatchInfo& info() const;
  RunState& run_state();
  // Messages for the user go through the host (a run may be on a worker thread).
  void ShowMessage(const std::string& text);
  WriterSettings writer_settings() const;

  // The output naming step; with check true it waits until every earlier picture of the
  // list is finished, so names and questions come in list order.
  OutputName NameOutput(bool save_as_jpeg, bool check);
  // As NameOutput, for an output named after base_path (the source with another
  // extension) instead of the source itself.
  OutputName NameOutputFor(std::string_view base_path, bool save_as_jpeg, bool check);
  // Names the output with aSaveToJpeg and saves when is_last.
  bool Finish(bool is_last);
  // Writes the working bitmap with the quality level's parameter, then the after-save step.
  bool Save(const std::string& output_path, bool is_last);
  // As Save, through the JPEG size limiter.
  bool SaveWithinLimit(const std::string& output_path, bool is_last, int lowest_quality,
                       int limit_kb);
  // Gives the output the source's modification time when KeepUpdTime is on.
  void AfterSave(const std::string& output_path);
  // For an executor that wrote the output itself: counts the picture as saved or failed.
  void RecordWrite(const std::string& output_path, const WriteResult& written);
  // Says why the command cannot work on this picture (settings it cannot use); the picture
  // is reported as not saved for that reason unless a later command saves it.
  void Refuse(std::string reason);
  void RequestStop();

 private:
  PictureRun& picture_;
  int code_;
  bool is_first_;
};

// An executor changes the working bitmap and, when is_last, saves it. Its result is not
// looked at. An error it throws ends its picture alone (reported as failed with the
// error's text), except a CommandValueError, which ends the run as a malformed command.
using Executor = std::function<bool(ExecutorContext&, const OperationCommand&, bool is_last)>;

// For an operation that shrinks: the JPEG DCT scale in eighths (8 full size) a picture
// may be read at when the command comes first, from the full-size upright size.
using LoadScale = std::function<int(const OperationCommand&, UprightSize)>;

class ExecutorRegistry {
 public:
  void Register(int code, Executor executor) { executors_[code] = std::move(executor); }
  const Executor* Find(int code) const { return FindIn(executors_, code); }

  void RegisterLoadScale(int code, LoadScale scale) { load_scales_[code] = std::move(scale); }
  const LoadScale* FindLoadScale(int code) const { return FindIn(load_scales_, code); }

 private:
  template <class T>
  static const T* FindIn(const std::map<int, T>& map, int code) {
    const auto found = map.find(code);
    return found == map.end() ? nullptr : &found->second;
  }

  std::map<int, Executor> executors_;
  std::map<int, LoadScale> load_scales_;
};

}  // namespace zelu
