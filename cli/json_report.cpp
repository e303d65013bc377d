/*
 * Writes the report by pairing files[i] with summary.results[i], then a last line with the totals.
 * JsonString and JsonOrNull bring their own quotes or a bare null, while the fixed words of
 * OutcomeName are quoted by the format string.
 */
#include "json_report.h"

#include <cstdio>

#include "json_text.h"

namespace zelu::cli {

namespace {

const char* OutcomeName(PictureOutcome outcome) {
  switch (outcome) {
    case PictureOutcome::kNotReached:
      return "not_reached";
    case PictureOutcome::kInterrupted:
      return "interrupted";
    case PictureOutcome::kSaved:
      return "saved";
    case PictureOutcome::kSkipped:
      return "skipped";
    case PictureOutcome::kLoadFailed:
    case PictureOutcome::kFailed:
    case PictureOutcome::kSaveFailed:
      return "failed";
    case PictureOutcome::kNotSaved:
      return "not_saved";
  }
  // The switch has no default, so a compiler can warn when a new enumerator is left out; only a
  // value outside the enumeration gets here.
  return "failed";
}

// Empty texts are null: no output written, no reason given.
std::string JsonOrNull(const std::string& text) {
  return text.empty() ? "null" : JsonString(text);
}

}  // namespace

void PrintJsonReport(const std::vector<std::string>& files, const RunSummary& summary,
                     int exit_status) {
  // The summary must hold at least one result per file, in the same order; nothing here checks it.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const PictureResult& result = summary.results[i];
    std::printf(
        "{\"source\": %s, \"output\": %s, \"outcome\": \"%s\", \"reason\": %s, "
        "\"milliseconds\": %lld}\n",
        JsonString(files[i]).c_str(), JsonOrNull(result.output).c_str(),
        OutcomeName(result.outcome), JsonOrNull(result.reason).c_str(), result.milliseconds);
  }
  std::printf(
      "{\"summary\": {\"pictures\": %d, \"saved\": %d, \"skipped\": %d, \"failed\": %d, "
      "\"not_saved\": %d, \"interrupted\": %d, \"not_reached\": %d, \"exit\": %d}}\n",
      summary.pictures, summary.saved, summary.skipped,
      summary.FailedTotal(), summary.not_saved,
      summary.interrupted, summary.not_reached, exit_status);
  // Pushes the lines out now, since an end through _exit would drop what is still buffered.
  std::fflush(stdout);
}

}  // namespace zelu::cli
