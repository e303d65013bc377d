/*
 * Lightens the working bitmap in place by the level read from the command, then runs the finishing
 * step.
 */
#include "engine/operations/demo/demo_executor.h"

#include "engine/imaging/digital_light.h"
#include "engine/operations/demo/demo_command.h"

namespace zelu {

void RunDemo(ExecutorContext& context, const OperationCommand& command) {
  DigitalLight(context.bitmap(), ReadDemoCommand(command).level);
  context.Finish();
}

}  // namespace zelu
