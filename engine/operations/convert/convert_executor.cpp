/*
 * Saves the picture in the format chosen by Type, swapping the source path's extension for the
 * format's before the output is named.
 */
#include "engine/operations/convert/convert_executor.h"

#include <optional>
#include <string>

#include "engine/batch/output_naming.h"
#include "engine/core/translate.h"
#include "engine/operations/convert/convert_command.h"
#include "engine/operations/convert/convert_formats.h"

namespace zelu {

namespace {

// Must match the position of JPEG in the format table.
constexpr int kJpegType = 1;

}  // namespace

void RunConvert(ExecutorContext& context, const OperationCommand& command) {
  // A convert command that is not last returns before its Type is read, so a bad value there
  // raises nothing.
  if (!context.is_last()) return;
  const int type = ReadConvertCommand(command).type;
  const ConvertFormat* format = ConvertFormatAt(type);
  if (!format) {
    context.Refuse(Format(Tr("there is no output format of type %d"), type));
    return;
  }
  // aSaveToJpeg does not apply: the format is the point of the command.
  const std::string base = ReplaceExtension(context.source_path(), format->extension);
  const std::optional<OutputFile> output = context.NameOutput(type == kJpegType, base);
  if (output) context.Save(*output);
}

}  // namespace zelu
