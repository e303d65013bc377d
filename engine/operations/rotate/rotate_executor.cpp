#include "engine/operations/rotate/rotate_executor.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/formats/file_types.h"
#include "engine/operations/rotate/lossless_jpeg_turn.h"
#include "engine/operations/rotate/rotate_command.h"
#include "engine/operations/rotate/rotate_turns.h"

namespace zelu {

void RunRotate(ExecutorContext& context, const OperationCommand& command) {
  const RotateCommand read = ReadRotateCommand(command);
  const std::optional<OutputFile> output = context.NameOutput(context.info().save_to_jpeg);
  if (!output) return;

  // The lossless path turns the source file, so it would drop what earlier commands did.
  const bool lossless = context.is_last() && context.is_first() &&
                        FileTypeOf(context.source_path()) == kTypeJpeg &&
                        output->type == kTypeJpeg && read.lossless;
  // A refusal falls back to the pixels below. The file turned as it is keeps its own time,
  // like a file newly written.
  std::vector<std::uint8_t> turned;
  if (lossless && TurnJpegLosslessly(context.source_path(), read.type, turned)) {
    context.SaveEncoded(*output, std::move(turned), false);
    return;
  }
  TurnBitmap(context.bitmap(), read.type);
  context.Save(*output);
}

}  // namespace zelu
