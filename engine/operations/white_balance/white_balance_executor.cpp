#include "operations/white_balance/white_balance_executor.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/colour_text.h"
#include "imaging/reference_white_balance.h"
#include "imaging/white_balance.h"

namespace zelu {

bool RunWhiteBalance(ExecutorContext& context, const OperationCommand& command, bool is_last) {
  Bitmap& bitmap = context.bitmap();
  switch (ToInt(command.Value("WB"))) {
    case 0:
      AutoWhiteBalance(bitmap);
      break;
    case 1:
      GrayWorldBalance(bitmap);
      break;
    default: {
      const std::string text = command.Value("Clr");
      const std::optional<ColourValue> colour = ParseColourText(text);
      if (!colour) throw CommandValueError(text);
      // Red is the lowest byte of the colour value, green the second, blue the third.
      ReferenceWhiteBalance(bitmap, static_cast<std::uint8_t>(*colour),
                            static_cast<std::uint8_t>(*colour >> 8),
                            static_cast<std::uint8_t>(*colour >> 16));
      break;
    }
  }
  return context.Finish();
}

}  // namespace zelu
