#include "operations/rotate/rotate_executor.h"

#include <optional>
#include <string>

#include "formats/file_types.h"
#include "operations/rotate/lossless_jpeg_turn.h"
#include "operations/rotate/rotate_command.h"
#include "operations/rotate/rotate_turns.h"

namespace zelu {

bool RunRotate(ExecutorContext& context, const OperationCommand& command, bool is_last) {
  const RotateCommand read = ReadRotateCommand(command);
  const std::optional<OutputFile> output = context.NameOutput(context.info().save_to_jpeg);
  if (!output) return true;

  // The lossless path turns the source file, so it would drop what earlier commands did.
  const bool lossless = is_last && context.is_first() &&
                        FileTypeOf(context.source_path()) == kTypeJpeg &&
                        output->type == kTypeJpeg && read.lossless;
  if (lossless) {
    // A refusal falls back to the pixels below, whose write shows any message.
    WriterSettings quiet = context.writer_settings();
    quiet.show_message = nullptr;
    if (TurnJpegLosslessly(context.source_path(), output->path, read.type, quiet)) {
      // The file was turned as it is: it keeps its own time, like a file newly written.
      context.RecordWrite(*output, {true, {}});
      return true;
    }
  }
  TurnBitmap(context.bitmap(), read.type);
  return context.Save(*output);
}

}  // namespace zelu
