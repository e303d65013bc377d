/*
 * Decides where a picture's output goes and what happens when that name is taken.
 * PlannedOutputPath builds the path from the settings, and SettleNameClash checks it on disk and
 * takes an answer from the policy, the settings, an earlier reply or the host, in that order.
 * NameOutput joins the two steps. The caller's OverwriteState carries replies from one picture to
 * the next, so the same object must be passed for the whole run.
 */
#include "engine/batch/output_naming.h"

#include <filesystem>

#include "engine/formats/file_types.h"

namespace zelu {

namespace {

// Position of the extension's dot in path's file name, or npos.
std::size_t ExtensionDot(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: in "/a.b/scan" the dot is at 2 and the slash
  // at 4, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string_view::npos;
  return dot;
}

bool Exists(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw: a path that cannot be examined gives false and counts
  // as free.
  return std::filesystem::exists(path, error);
}

}  // namespace

std::string PlannedOutputPath(std::string_view source_path, const BatchInfo& info,
                              std::string_view destination_folder, bool save_as_jpeg) {
  std::string path;
  if (info.save_to_type == SaveTo::kSourceFolder) {
    path = std::string(source_path);
  } else {
    const std::size_t slash = source_path.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? source_path : source_path.substr(slash + 1);
    // The folder is joined as it stands, so it must end with a slash: "/out/" and "scan.png" give
    // "/out/scan.png".
    path = std::string(destination_folder) + std::string(name);
  }
  if (save_as_jpeg || !IsWritable(path)) path = ReplaceExtension(path, ".jpg");
  return path;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  const std::size_t dot = ExtensionDot(path);
  std::string result(dot == std::string_view::npos ? path : path.substr(0, dot));
  result += extension;
  return result;
}

std::string SerialOutputPath(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  const std::string_view stem = dot == std::string_view::npos ? path : path.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : path.substr(dot);
  // With scan.jpg and scan_1.jpg on disk, scan.jpg gives scan_2.jpg. The name is only found free,
  // not reserved, so the writer must still cope with losing it.
  for (long long n = 1;; ++n) {
    std::string candidate = std::string(stem) + "_" + std::to_string(n) + std::string(extension);
    if (!Exists(candidate)) return candidate;
  }
}

namespace {

// The answer that settles a clash at path: a fixed policy, then the settings.
OverwriteAnswer AnswerFor(const std::string& path, const BatchInfo& info, OverwriteState& overwrite,
                          RunHost& host) {
  switch (overwrite.policy) {
    case OverwritePolicy::kOverwrite:
      return kOverwrite;
    case OverwritePolicy::kSkip:
      return kSkip;
    case OverwritePolicy::kSerial:
      return kSerial;
    case OverwritePolicy::kAsk:
      break;
  }
  if (info.over_save_type != NameClash::kAsk) return kSerial;
  const OverwriteAnswer remembered = overwrite.remembered;
  // Only answers for all and a stop are reused; a single overwrite, skip or serial is replaced by
  // the reply to the next question.
  if (remembered == kOverwriteAll || remembered == kSkipAll || remembered == kSerialAll ||
      remembered == kStopRun)
    return remembered;
  overwrite.remembered = host.AskOverwrite(path);
  return overwrite.remembered;
}

}  // namespace

OutputName SettleNameClash(OutputFile planned, const BatchInfo& info, OverwriteState& overwrite,
                           RunHost& host) {
  if (!Exists(planned.path)) return {OutputName::kPath, std::move(planned)};
  const OverwriteAnswer answer = AnswerFor(planned.path, info, overwrite, host);
  // The policies and the settings give single answers: an answer for all came from the user.
  const bool for_all = answer == kOverwriteAll || answer == kSkipAll || answer == kSerialAll;
  OutputName name{OutputName::kPath, {}, for_all ? answer : kNoAnswer};
  switch (answer) {
    case kOverwrite:
    case kOverwriteAll:
      name.file = std::move(planned);
      name.replaces = true;
      break;
    case kSkip:
    case kSkipAll:
      name.kind = OutputName::kSkip;
      break;
    case kSerial:
    case kSerialAll:
      planned.path = SerialOutputPath(planned.path);
      name.file = std::move(planned);
      break;
    // A stop lands here, and so does an answer without a case above: in doubt nothing is written.
    default:
      name.kind = OutputName::kStop;
      break;
  }
  return name;
}

OutputName NameOutput(std::string_view source_path, const BatchInfo& info,
                      std::string_view destination_folder, bool save_as_jpeg, bool check,
                      OverwriteState& overwrite, RunHost& host) {
  OutputFile planned =
      OutputFile::Named(PlannedOutputPath(source_path, info, destination_folder, save_as_jpeg));
  // Without the check neither the disk nor the host is consulted, and the path may already exist.
  if (!check) return {OutputName::kPath, std::move(planned)};
  return SettleNameClash(std::move(planned), info, overwrite, host);
}

}  // namespace zelu
