#include "engine/operations/text/text_executor.h"

#include <filesystem>
#include <stdexcept>

#include "engine/metadata/template_tokens.h"
#include "engine/operations/text/text_block.h"
#include "engine/operations/text/text_command.h"

namespace zelu {

void RunAddText(ExecutorContext& context, const OperationCommand& command) {
  const TextCommand settings = ReadTextCommand(command);
  if (settings.source_width <= 0) throw CommandValueError(command.Value("SrcW"));
  Bitmap& picture = context.bitmap();
  const std::string& path = context.source_path();
  const std::string text = ExpandTemplateTokens(
      settings.text, path, std::filesystem::path(path).stem().string(), 1, 2, &picture);
  if (text.empty()) return;

  std::string failure;
  // The run loop tells the user why, and goes on with the next command unsaved.
  if (!DrawTextBlock(picture, settings, text, &failure)) throw std::runtime_error(failure);
  context.Finish();
}

}  // namespace zelu
