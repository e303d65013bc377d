// The contract between the run loop and the operations: an executor gets the picture in
// its working bitmap and the steps that save it; the operation registry finds it, with
// the operation's other traits, by operation code.
//
// An executor changes the working bitmap and, for the last command, saves it. Its result
// is not looked at. Two exceptions may cross this seam on purpose: RestartPicture (thrown
// by NameOutput when an earlier picture's output replaced this picture's source: the run
// loop starts the picture again) and CommandValueError (a value that is not a number:
// the run ends as a malformed command). Any other error ends the picture alone, which is
// reported as failed with the error's text, unless the operation's failure spoils only
// its command.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_info.h"
#include "batch/operation_code.h"
#include "batch/run_state.h"
#include "core/bitmap.h"
#include "core/command_text.h"
#include "core/file_functions.h"
#include "formats/jpeg_load.h"
#include "formats/picture_writer.h"

namespace zelu {

class PictureRun;

// Thrown through an executor when its picture must be done again from its source.
struct RestartPicture {};

// How the last command writes its picture.
struct SaveOptions {
  // A JPEG-style quality (1..100), mapped to the output's format; without it the run's
  // quality level decides.
  std::optional<int> quality;
  // Above 0: a JPEG output is held under this many KB, lowering its quality to no less
  // than lowest_quality and then its size (other formats are written once).
  int limit_kb = 0;
  int lowest_quality = 0;
  int resolution = 0;  // dots per inch written into the file; 0 leaves the writer's own
};

// What one executor call sees: the picture and the steps that finish it.
class ExecutorContext {
 public:
  ExecutorContext(PictureRun& picture, OperationCode code, bool is_first, bool is_last)
      : picture_(picture), code_(code), is_first_(is_first), is_last_(is_last) {}

  Bitmap& bitmap();
  // The upright size the full-size load gives, while the bitmap is a picture read smaller
  // for this (the first) command; nothing otherwise.
  std::optional<UprightSize> shrunk_from() const;
  const std::string& source_path() const;
  FileTime source_time() const;
  OperationCode code() const { return code_; }
  // The first command of the list: no earlier command has touched the bitmap.
  bool is_first() const { return is_first_; }
  // The last command: the one that saves.
  bool is_last() const { return is_last_; }
  const BatchInfo& info() const;
  RunState& run_state();
  // Messages for the user go through the host (the run is on worker threads).
  void ShowMessage(const std::string& text);

  // The output naming step. For the last command it waits until every earlier picture is
  // finished (names and questions come in list order) and settles a name clash; it gives
  // nothing when the picture is skipped by an answer or the run is to stop (the stop is
  // then requested). For an earlier command it gives the planned file, nothing checked.
  // base_path names the output after another path (the source with another extension);
  // save_as_jpeg forces ".jpg".
  std::optional<OutputFile> NameOutput(bool save_as_jpeg, std::string_view base_path = {});
  // For the last command: writes the working bitmap to output, gives it the source's time
  // when KeepUpdTime is on, and counts the picture saved or failed. Does nothing for an
  // earlier command. False when the write failed.
  bool Save(const OutputFile& output, const SaveOptions& options = {});
  // The common ending: NameOutput with aSaveToJpeg, then Save.
  bool Finish();

  // For an executor that writes the file itself (the lossless turn): the writer's
  // settings, and counting the picture.
  WriterSettings writer_settings() const;
  void RecordWrite(const OutputFile& output, const WriteResult& written);
  // Says why the command cannot work on this picture (settings it cannot use); the picture
  // is reported as not saved for that reason unless a later command saves it.
  void Refuse(std::string reason);

 private:
  PictureRun& picture_;
  OperationCode code_;
  bool is_first_;
  bool is_last_;
};

using Executor = std::function<bool(ExecutorContext&, const OperationCommand&, bool is_last)>;

// For an operation that shrinks: the JPEG DCT scale in eighths (8 full size) a picture
// may be read at when the command comes first, from the full-size upright size.
using LoadScale = std::function<int(const OperationCommand&, UprightSize)>;

// One operation of the catalogue and its traits.
struct Operation {
  OperationCode code;
  std::string_view label;  // shown while it runs ("当前正在进行：…")
  Executor run;
  LoadScale load_scale;  // set when the picture may be read smaller for it
  // Set for operations whose failure spoils only their command (the picture goes on with
  // the next one): what the user is told, before the error's own text.
  std::string_view failure_spoils_command;
};

class OperationRegistry {
 public:
  void Add(Operation operation) {
    const int code = static_cast<int>(operation.code);
    operations_.insert_or_assign(code, std::move(operation));
  }
  const Operation* Find(int code) const {
    const auto found = operations_.find(code);
    return found == operations_.end() ? nullptr : &found->second;
  }

 private:
  std::map<int, Operation> operations_;
};

}  // namespace zelu
