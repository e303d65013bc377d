/*
 * Routes libjpeg's callbacks into a JpegErrorManager: a fatal error jumps to the caller's setjmp,
 * a warning is counted or dropped by the chosen policy. The jump buffer must belong to a live
 * setjmp whenever an error strikes.
 */
#include "engine/formats/jpeg_error.h"

#include <jerror.h>

namespace zelu {

namespace {

JpegErrorManager& ManagerOf(j_common_ptr info) {
  // Valid because pub is the struct's first member.
  return *reinterpret_cast<JpegErrorManager*>(info->err);
}

void OnMessage(j_common_ptr info, int level) {
  JpegErrorManager& errors = ManagerOf(info);
  if (level >= 0 || errors.warnings == JpegWarnings::kIgnore) return;  // trace output
  const int code = errors.pub.msg_code;
  if (code == JWRN_EXTRANEOUS_DATA) return;
  ++errors.pub.num_warnings;
  if (code == JWRN_JPEG_EOF) errors.ended_early = true;
}

}  // namespace

jpeg_error_mgr* UseJpegErrors(JpegErrorManager& errors, JpegWarnings warnings) {
  // Fills the whole callback table, so the overrides must follow it.
  jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JumpOnJpegError;
  errors.pub.emit_message = OnMessage;
  errors.warnings = warnings;
  errors.ended_early = false;
  return &errors.pub;
}

void JumpOnJpegError(j_common_ptr info) { std::longjmp(ManagerOf(info).jump, 1); }

}  // namespace zelu
