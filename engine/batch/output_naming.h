// Where a result is written: beside the source or in the destination folder, as ".jpg"
// when asked or when the type cannot be written, and what to do when the name is taken.
#pragma once

#include <string>
#include <string_view>

#include "engine/batch/batch_info.h"
#include "engine/batch/run_host.h"
#include "engine/formats/picture_writer.h"

namespace zelu {

struct OutputName {
  enum Kind { kPath, kSkip, kStop };
  Kind kind = kPath;
  OutputFile file;                         // for kPath
  OverwriteAnswer settled_by = kNoAnswer;  // the answer for all that settled a clash
  bool replaces = false;                   // an overwrite answer: file may be replaced
};

// How a run settles name clashes: as the settings say (serial numbers, or the question,
// whose answer is remembered when it says "all"), or always the same way without asking.
enum class OverwritePolicy { kAsk, kOverwrite, kSkip, kSerial };

// The overwrite answers of a front end: the policy of the run and the answer remembered
// from earlier questions (kNoAnswer when none), kept by the front end across runs.
struct OverwriteState {
  OverwritePolicy policy = OverwritePolicy::kAsk;
  OverwriteAnswer remembered = kNoAnswer;
};

// Steps 1 and 2: folder and extension, without looking at the disk. destination_folder
// ends with "/" (or is empty) during a run.
std::string PlannedOutputPath(std::string_view source_path, const BatchInfo& info,
                              std::string_view destination_folder, bool save_as_jpeg);

// path with the text from the last "." of its file name replaced by extension (which
// includes its dot); a name without extension gets it appended.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// path with its extension replaced by "_n" and the extension, for the first n >= 1 that
// names no existing file.
std::string SerialOutputPath(std::string_view path);

// Steps 3 to 6 for a planned file: itself when no file is in the way; otherwise the
// overwrite setting and the policy decide, asking the host when no remembered answer
// settles it (and remembering the answer). A serial name keeps the format.
OutputName SettleNameClash(OutputFile planned, const BatchInfo& info, OverwriteState& overwrite,
                           RunHost& host);

// The whole naming step. With check false, or when no file is in the way, the planned path.
// Otherwise the overwrite setting and the policy decide, asking the host when no
// remembered answer settles it (and remembering the answer).
OutputName NameOutput(std::string_view source_path, const BatchInfo& info,
                      std::string_view destination_folder, bool save_as_jpeg, bool check,
                      OverwriteState& overwrite, RunHost& host);

}  // namespace zelu
