/*
 * Turns a std::exception into a false return, and touches target only after operation has finished
 * reading source.
 */
#include "engine/imaging/image_proc.h"

#include <exception>
#include <utility>

namespace zelu {

bool RunImageOperation(const Bitmap& source, Bitmap& target, const ImageOperation& operation) {
  Bitmap result;
  try {
    if (!operation(source, result)) return false;
  } catch (const std::exception&) {
    return false;
  }
  target = std::move(result);
  return true;
}

}  // namespace zelu
