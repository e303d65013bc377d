#include "engine/operations/watermark/watermark_executor.h"

#include <string>
#include <utility>

#include "engine/core/translate.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/draw_watermark.h"
#include "engine/operations/watermark/stamp_loader.h"
#include "engine/operations/watermark/stamp_size.h"
#include "engine/operations/watermark/watermark_command.h"

namespace zelu {

namespace {

// Lives from the first watermark command of a run to the end of the run.
struct WatermarkRun {
  explicit WatermarkRun(WatermarkDesign d) : design(std::move(d)) {}
  WatermarkDesign design;
  BuiltStamp built;  // the stamp of the latest picture whose stamp loaded
};

}  // namespace

void RunWatermark(ExecutorContext& context, const OperationCommand& command) {
  RunState& state = context.run_state();
  WatermarkRun* run = state.Find<WatermarkRun>(kWatermarkRunStateKey);
  if (run == nullptr)
    run = &state.Emplace<WatermarkRun>(kWatermarkRunStateKey, ReadWatermarkDesign(command));
  const WatermarkDesign& design = run->design;

  Bitmap& picture = context.bitmap();
  const double scale = static_cast<double>(picture.width()) / design.sample_width;
  const StampAttributes attributes = ReadStampAttributes(command);

  Bitmap loaded;
  if (!LoadStampPicture(design.stamp_path, loaded)) {
    // The stamp built for an earlier picture, if any, is still drawn; the user hears of it.
    context.ShowMessage(Format(Tr("%s: the watermark picture \"%s\" cannot be read"),
                               context.source_path().c_str(), design.stamp_path.c_str()));
  } else {
    BuildStamp(
        loaded, StampMaskPath(design.stamp_path), design.effects,
        RunStampPercent(attributes.size_percent, scale),
        [&context](const std::string& text) { context.ShowMessage(text); }, run->built);
  }
  DrawWatermark(picture, run->built, attributes, design.effects, scale);
  context.Finish();
}

}  // namespace zelu
