// The contract between the run loop and the operations: an executor gets the picture in
// its working bitmap and the steps that save it; the operation registry finds it, with
// the operation's other traits, by operation code.
//
// An executor changes the working bitmap and, for the last command, saves it. One
// exception may cross this seam on purpose: CommandValueError (a value that is not a
// number: the run ends as a malformed command). Any other error ends the picture alone,
// which is reported as failed with the error's text, unless the operation's failure
// spoils only its command.
//
// Saving is in two halves: Save encodes the picture in the executor's thread, and the run
// names and writes it when every earlier picture of the list is finished, so that names,
// overwrite questions and files come out as in a run of one picture after the other.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/batch/batch_info.h"
#include "engine/operations/operation_code.h"
#include "engine/batch/run_state.h"
#include "engine/core/bitmap.h"
#include "engine/core/command_text.h"
#include "engine/core/file_functions.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/picture_writer.h"

namespace zelu {

class PictureRun;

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

  // The working bitmap; a picture whose reading was deferred is read now (a failure ends
  // the picture as one that could not be loaded).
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

  // The output naming step: the file planned for the picture (its folder, its name, ".jpg"
  // when forced or when the type cannot be written), which decides the format. For the
  // last command a name clash is settled later, at the picture's turn (a serial number
  // keeps the format; an answer may skip the picture). Nothing when the run is stopping.
  // base_path names the output after another path (the source with another extension);
  // save_as_jpeg forces ".jpg".
  std::optional<OutputFile> NameOutput(bool save_as_jpeg, std::string_view base_path = {});
  // For the last command: encodes the working bitmap for output and hands it to the run to
  // write, with the source's time when KeepUpdTime is on. Does nothing for an earlier
  // command. False when the picture cannot be encoded (it is then counted as failed).
  bool Save(const OutputFile& output, const SaveOptions& options = {});
  // As Save, for bytes the executor made itself (the lossless turn).
  bool SaveEncoded(const OutputFile& output, std::vector<std::uint8_t> bytes,
                   bool keep_source_time);
  // The common ending: NameOutput with aSaveToJpeg, then Save.
  bool Finish();

  // Says why the command cannot work on this picture (settings it cannot use); the picture
  // is reported as not saved for that reason unless a later command saves it.
  void Refuse(std::string reason);

 private:
  WriterSettings writer_settings() const;

  PictureRun& picture_;
  OperationCode code_;
  bool is_first_;
  bool is_last_;
};

using Executor = std::function<void(ExecutorContext&, const OperationCommand&)>;

// For an operation that shrinks: the JPEG DCT scale in eighths (8 full size) a picture
// may be read at when the command comes first, from the full-size upright size.
using LoadScale = std::function<int(const OperationCommand&, UprightSize)>;

// One operation of the catalogue and its traits.
struct Operation {
  OperationCode code;
  const char* label;  // shown translated while it runs ("当前正在进行：…")
  Executor run;
  LoadScale load_scale;  // set when the picture may be read smaller for it
  // Set for operations whose failure spoils only their command (the picture goes on with
  // the next one): what the user is told, translated, before the error's own text.
  const char* failure_spoils_command = nullptr;
  // Set when the executor may do its work on the file without the pixels (the lossless
  // turn): as the first command, the picture is read only when it asks for the bitmap.
  bool defers_load = false;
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
