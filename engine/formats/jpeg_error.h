// libjpeg error handling shared by the JPEG reader and writer. libjpeg reports fatal
// errors through error_exit, which must not return: it jumps back to the setjmp of the
// protected step that called into the library.
#pragma once

// clang-format off
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t
#include <jpeglib.h>
// clang-format on

namespace zelu {

enum class JpegWarnings {
  kIgnore,
  // Counted in num_warnings, except stray bytes between markers (common in camera files,
  // no picture data lost); data that ends early also sets ended_early.
  kCount,
};

struct JpegErrorManager {
  jpeg_error_mgr pub;  // first: libjpeg sees the struct through this member
  std::jmp_buf jump;
  JpegWarnings warnings = JpegWarnings::kIgnore;
  bool ended_early = false;
};

// Sets errors up with the warning policy; the result goes into the libjpeg object's err.
jpeg_error_mgr* UseJpegErrors(JpegErrorManager& errors, JpegWarnings warnings);

// Ends the current libjpeg call as a fatal error would.
[[noreturn]] void JumpOnJpegError(j_common_ptr info);

}  // namespace zelu
