#include "engine/formats/jpeg_codec.h"

#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "engine/core/file_io.h"
#include "engine/core/memory_budget.h"
#include "engine/core/pixel_limit.h"
#include "engine/formats/exif_signature.h"
#include "engine/formats/jpeg_error.h"

namespace zelu {

namespace {

// Progressive files can hold any number of scans, each a full pass over the
// coefficients; beyond this many the file is refused so a crafted one cannot stall us.
constexpr int kMaxScans = 500;

void OnProgress(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kMaxScans) JumpOnJpegError(cinfo);
}

// One libjpeg decompressor; destroyed with its owner whatever happened.
struct Session {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager err{};
  jpeg_progress_mgr progress{};
  bool created = false;

  Session() {
    cinfo.err = UseJpegErrors(err, JpegWarnings::kCount);
    progress.progress_monitor = OnProgress;
  }
  ~Session() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// The functions below call setjmp: they hold no objects with destructors and leave
// nothing half-done that the Session destructor cannot clean up.

// Creates the decompressor reading from bytes, or from file when it is given.
bool OpenProtected(Session& s, std::span<const std::uint8_t> bytes, std::FILE* file) {
  if (setjmp(s.err.jump)) return false;
  s.created = true;  // the struct is zeroed, so destroying it early is safe
  jpeg_create_decompress(&s.cinfo);
  s.cinfo.progress = &s.progress;
  if (file != nullptr)
    jpeg_stdio_src(&s.cinfo, file);
  else
    jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  return true;
}

bool ReadHeaderProtected(Session& s, bool keep_exif) {
  if (setjmp(s.err.jump)) return false;
  if (keep_exif) jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
  return jpeg_read_header(&s.cinfo, TRUE) == JPEG_HEADER_OK;
}

bool CalcOutputProtected(Session& s) {
  if (setjmp(s.err.jump)) return false;
  jpeg_calc_output_dimensions(&s.cinfo);
  return true;
}

// Bytes a decode at the calculated output size takes: the output bitmap and, for a file
// of several scans (progressive, or components in separate scans), libjpeg's coefficients
// of the whole picture, 64 of 2 bytes a block.
std::int64_t DecodeNeed(const jpeg_decompress_struct& cinfo) {
  std::int64_t need =
      static_cast<std::int64_t>(Bitmap::StrideFor(static_cast<int>(cinfo.output_width), 24)) *
      cinfo.output_height;
  if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components) return need;
  for (int i = 0; i < cinfo.num_components; ++i) {
    const jpeg_component_info& c = cinfo.comp_info[i];
    need += static_cast<std::int64_t>(c.width_in_blocks) * c.height_in_blocks * DCTSIZE2 *
            static_cast<std::int64_t>(sizeof(JCOEF));
  }
  return need;
}

void CmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    // Adobe writers store CMYK inverted (0 is full ink); others store it plainly.
    const int c = inverted ? cmyk[0] : 255 - cmyk[0];
    const int m = inverted ? cmyk[1] : 255 - cmyk[1];
    const int y = inverted ? cmyk[2] : 255 - cmyk[2];
    const int k = inverted ? cmyk[3] : 255 - cmyk[3];
    bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
    bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
  }
}

// Decodes every row into out (already sized); cmyk_row is a one-row buffer for CMYK
// output, null for BGR output.
bool DecodeRowsProtected(Session& s, Bitmap& out, std::uint8_t* cmyk_row,
                         JpegStrictness strictness) {
  if (setjmp(s.err.jump)) return false;
  jpeg_start_decompress(&s.cinfo);
  while (s.cinfo.output_scanline < s.cinfo.output_height) {
    std::uint8_t* target = out.row(static_cast<int>(s.cinfo.output_scanline));
    JSAMPROW row = cmyk_row != nullptr ? cmyk_row : target;
    if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) return false;
    if (cmyk_row != nullptr)
      CmykRowToBgr(cmyk_row, target, out.width(), s.cinfo.saw_Adobe_marker != 0);
  }
  // libjpeg pads a file that ends early with grey; that is not a picture.
  if (s.err.ended_early) return false;
  jpeg_finish_decompress(&s.cinfo);
  return strictness == JpegStrictness::kTolerateCorruptData || s.err.pub.num_warnings == 0;
}

void CopyHeader(const jpeg_decompress_struct& cinfo, bool keep_exif, JpegHeader& header) {
  header.width = static_cast<int>(cinfo.image_width);
  header.height = static_cast<int>(cinfo.image_height);
  header.components = cinfo.num_components;
  header.exif.clear();
  if (!keep_exif) return;
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m != nullptr; m = m->next) {
    if (m->marker == JPEG_APP0 + 1 && StartsWithExifSignature({m->data, m->data_length})) {
      header.exif.assign(m->data, m->data + m->data_length);
      return;
    }
  }
}

}  // namespace

int JpegScaledSide(int side, int eighths) {
  return static_cast<int>((static_cast<std::int64_t>(side) * eighths + 7) / 8);
}

bool ReadJpegHeader(std::span<const std::uint8_t> bytes, JpegHeader& header) {
  Session s;
  if (!OpenProtected(s, bytes, nullptr)) return false;
  if (!ReadHeaderProtected(s, true)) return false;
  CopyHeader(s.cinfo, true, header);
  return true;
}

bool ReadJpegHeaderFromFile(const std::string& path, JpegHeader& header) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), std::fclose);
  if (!file) {
    ::close(fd);
    return false;
  }
  Session s;
  if (!OpenProtected(s, {}, file.get())) return false;
  if (!ReadHeaderProtected(s, true)) return false;
  CopyHeader(s.cinfo, true, header);
  return true;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, int eighths, Bitmap& out,
                JpegStrictness strictness) {
  if (eighths < 1 || eighths > 8) return false;
  Session s;
  if (!OpenProtected(s, bytes, nullptr)) return false;
  if (!ReadHeaderProtected(s, false)) return false;
  if (!WithinPixelLimit(s.cinfo.image_width, s.cinfo.image_height)) return false;

  bool cmyk = false;
  switch (s.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      s.cinfo.out_color_space = JCS_EXT_BGR;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      s.cinfo.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      return false;
  }
  s.cinfo.dct_method = JDCT_IFAST;
  s.cinfo.scale_num = static_cast<unsigned int>(eighths);
  s.cinfo.scale_denom = 8;
  if (!CalcOutputProtected(s) || !ReserveReadingMemory(DecodeNeed(s.cinfo))) return false;

  const int width = static_cast<int>(s.cinfo.output_width);
  const int height = static_cast<int>(s.cinfo.output_height);
  out.Reset(width, height, 24);
  std::unique_ptr<std::uint8_t[]> cmyk_row;
  if (cmyk) cmyk_row.reset(new std::uint8_t[static_cast<std::size_t>(width) * 4]);
  if (!DecodeRowsProtected(s, out, cmyk_row.get(), strictness)) {
    out.Reset(0, 0);
    return false;
  }
  return true;
}

}  // namespace zelu
