// Executor of white balance (code 56): key WB picks the method, Clr the reference colour.
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

// WB 0: automatic white, 1: grey world, any other integer: the reference colour of Clr
// (colour text). A method that fails leaves the picture unchanged; the finishing step
// runs in every case. A WB that is not an integer, or a Clr of the reference method that
// is not a colour, throws CommandValueError.
void RunWhiteBalance(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
