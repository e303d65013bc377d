/*
 * Brings the engine from its sources to a usable state in a fixed order: find the folder, make it
 * exist, install schemes, load the settings, then set the process-wide limits. A failure on the
 * way is recorded in the result and does not end the start, so the limits are set on every path.
 */
#include "engine/startup/start_up.h"

#include "engine/batch/batch_info.h"
#include "engine/core/memory_budget.h"
#include "engine/core/pixel_limit.h"
#include "engine/core/translate.h"
#include "engine/schemes/system_schemes.h"

namespace zelu {
namespace {

// A value of the key when it lies in 1..built_in, otherwise built_in.
std::int64_t ReadLimit(const IniFile& ini, std::string_view key, std::int64_t built_in) {
  // The default 0 lies below the range, so a missing key takes the same way as 0 or a negative
  // value: to built_in.
  const std::int64_t value = ini.ReadInteger(kBatchSection, key, 0);
  return value >= 1 && value <= built_in ? value : built_in;
}

PixelLimit ReadPixelLimit(const IniFile& ini) {
  const PixelLimit built_in;
  return {ReadLimit(ini, "MaxPictureSide", built_in.max_side),
          ReadLimit(ini, "MaxPicturePixels", built_in.max_pixels)};
}

// MaxMemoryMB when it lies in 1..kMaxMemoryBudgetMB, otherwise a quarter of the memory.
std::int64_t ReadMemoryBudgetMB(const IniFile& ini) {
  const std::int64_t value = ini.ReadInteger(kBatchSection, "MaxMemoryMB", 0);
  return value >= 1 && value <= kMaxMemoryBudgetMB ? value : DefaultMemoryBudgetMB();
}

}  // namespace

StartUpResult StartUp(const SettingsSources& sources) {
  StartUpResult result;
  result.folder = SettingsFolder::Resolve(sources);
  if (result.folder) {
    // The path is set before the folder is checked, so the result knows its file even when nothing
    // is loaded from it.
    result.settings = IniFile(result.folder->SettingsFile());
    result.settings_problem = SettingsFolderProblem(*result.folder);
    if (!result.settings_problem) {
      // The answer is ignored on purpose of control flow: a failed installation neither stops the
      // start nor shows up in settings_problem.
      InstallSystemSchemes(SystemSchemeSource(sources.program_folder),
                           result.folder->SchemeFolder());
      if (!result.settings.Load())
        result.settings_problem = Format(Tr("cannot read %s: %s"), result.settings.path().c_str(),
                                         result.settings.error().c_str());
    }
  }
  SetPixelLimit(ReadPixelLimit(result.settings));
  SetMemoryBudgetMB(ReadMemoryBudgetMB(result.settings));
  return result;
}

std::optional<std::string> SettingsFolderProblem(const SettingsFolder& settings) {
  std::string reason;
  // The reason is filled in by EnsureExists and is used only after it has failed.
  if (settings.EnsureExists(&reason)) return std::nullopt;
  return Format(Tr("the settings folder %s cannot be used: %s"), settings.folder().c_str(),
                reason.c_str());
}

}  // namespace zelu
