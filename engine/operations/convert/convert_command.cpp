/*
 * Writes and reads the convert command, using the format table for the display text and to reject
 * unknown indexes on writing.
 */
#include "engine/operations/convert/convert_command.h"

#include "engine/operations/operation_code.h"
#include "engine/operations/convert/convert_formats.h"
#include "engine/operations/scheme_text.h"

namespace zelu {

std::string WriteConvertCommand(const ConvertCommand& command) {
  const ConvertFormat* format = ConvertFormatAt(command.type);
  if (!format) return {};
  return JoinSchemeText(format->display, CommandStart(OperationCode::kConvert) +
                                             ",Type=" + std::to_string(command.type));
}

ConvertCommand ReadConvertCommand(const OperationCommand& command) {
  // The index is not checked here; RunConvert looks it up.
  return {ToInt(command.Value("Type"))};
}

}  // namespace zelu
