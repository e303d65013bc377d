// The frame around operations that replace a whole picture (resample, rotate, and the
// sharpen and white-balance filters): the result is built apart from the target, so a
// failure at any point leaves the target exactly as it was.
#pragma once

#include <functional>

#include "engine/core/bitmap.h"

namespace zelu {

// Builds a result from a source picture; returns false when it could not.
using ImageOperation = std::function<bool(const Bitmap& source, Bitmap& result)>;

// Runs operation from source into a fresh bitmap and moves that into target only when
// the operation succeeded. Exceptions thrown by the operation count as failure and are
// not passed on. source and target may be the same bitmap.
bool RunImageOperation(const Bitmap& source, Bitmap& target, const ImageOperation& operation);

}  // namespace zelu
