/*
 * Writes the compress and size-limit commands as text and reads them back. Both commands share one
 * pair of limit keys, so LimitKeys serves both writers and ReadCompressCommand hands its limit to
 * ReadSizeLimitCommand. Numbers that cannot be parsed become 0, except Size, which goes through
 * ToInt and can throw.
 */
#include "engine/operations/compress/compress_command.h"

#include "engine/operations/operation_code.h"
#include "engine/core/file_functions.h"
#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

std::string Number(int value) { return std::to_string(value); }

std::string LimitKeys(const SizeLimitCommand& limit) {
  return "LimitSize=" + Number(limit.limit_kb) + ",LimitQty=" + Number(limit.lowest_quality);
}

// A number of a packed value; 0 when it is not one.
int PackedNumber(const std::string& text) { return ToIntOr(ReplaceAll(text, "~", "-"), 0); }

ResizeRequest ReadResizeRequest(const OperationCommand& command) {
  ResizeRequest request;
  request.mode = ToInt(command.Value("Size"));
  const std::string px = command.Value("px");
  if (request.mode == 1) {
    request.number = ToIntOr(px, 0);
  } else if (request.mode == 0 || request.mode == 2) {
    // px=800/0 gives number 800 and second 0. Without a slash, as in px=800, both stay 0, so
    // resizes() is false and the command counts as no resize.
    const std::size_t slash = px.find('/');
    if (slash != std::string::npos) {
      request.number = PackedNumber(px.substr(0, slash));
      request.second = PackedNumber(px.substr(slash + 1));
    }
  }
  return request;
}

}  // namespace

std::string WriteCompressCommand(const CompressCommand& command) {
  const ResizeRequest& size = command.size;
  std::string line = CommandStart(OperationCode::kCompress) + ",Size=" + Number(size.mode) +
                     ",px=" + Number(size.number);
  // Percent has one number, so mode 1 with 50 gives px=50, which the reader parses whole rather
  // than splitting at a slash.
  if (size.mode != 1) line += "/" + Number(size.second);
  if (command.quality) line += ",SaveQty=" + Number(*command.quality);
  if (command.limit) line += "," + LimitKeys(*command.limit);
  return line;
}

CompressCommand ReadCompressCommand(const OperationCommand& command) {
  CompressCommand read;
  read.size = ReadResizeRequest(command);
  if (const std::string quality = command.Value("SaveQty"); !quality.empty())
    read.quality = ToIntOr(quality, 0);
  // LimitSize alone switches the limit on; a LimitQty without it is ignored.
  if (!command.Value("LimitSize").empty()) read.limit = ReadSizeLimitCommand(command);
  return read;
}

std::string WriteSizeLimitCommand(const SizeLimitCommand& command) {
  return JoinSchemeText(Number(command.limit_kb) + "KB",
                        CommandStart(OperationCode::kSizeLimit) + "," + LimitKeys(command));
}

SizeLimitCommand ReadSizeLimitCommand(const OperationCommand& command) {
  return {ToIntOr(command.Value("LimitSize"), 0), ToIntOr(command.Value("LimitQty"), 0)};
}

}  // namespace zelu
