/*
 * Translates the answer of the naming step into a path or nothing, so that callers need only test
 * the optional.
 */
#include "operations/output_step.h"

namespace zelu {

std::optional<std::string> OutputPathOrEnd(ExecutorContext& context, bool save_as_jpeg,
                                           bool is_last, std::string_view base_path) {
  const OutputName name = base_path.empty()
                              ? context.NameOutput(save_as_jpeg, is_last)
                              : context.NameOutputFor(base_path, save_as_jpeg, is_last);
  switch (name.kind) {
    case OutputName::kPath:
      return name.path;
    case OutputName::kStop:
      // The stop has to be requested here: the caller gets the same empty result for a stop as for
      // a skip and cannot tell them apart.
      context.RequestStop();
      return std::nullopt;
    case OutputName::kSkip:
      break;
  }
  return std::nullopt;
}

std::string ExifSource(const ExecutorContext& context) {
  return context.info().save_exif ? context.source_path() : std::string();
}

}  // namespace zelu
