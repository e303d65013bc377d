/*
 * Maps the source file, decides from its header whether a lossless turn applies, lets TurboJPEG do
 * the transform and hands the result back as bytes. Each refusal returns false before out is
 * touched, so a caller can still turn the picture another way. Two deleters tie TurboJPEG's handle
 * and buffer to their scope, so the early returns release them as well.
 */
#include "engine/operations/rotate/lossless_jpeg_turn.h"

#include <turbojpeg.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/mapped_file.h"
#include "engine/core/pixel_limit.h"
#include "engine/formats/exif_orientation.h"
#include "engine/formats/exif_pixel_size.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_exif_segment.h"

namespace zelu {

namespace {

// By rotate Type; the transform works clockwise.
constexpr std::array<int, 5> kTransforms = {TJXOP_ROT270, TJXOP_ROT180, TJXOP_ROT90, TJXOP_HFLIP,
                                            TJXOP_VFLIP};

// EXIF orientation 1 means the stored picture is already upright; any other result means the
// stored pixels are not the way up the user sees. Missing or unreadable fields count as no turn.
bool LoaderTurnsUpright(const JpegHeader& header) {
  ExifOrientationFields fields;
  if (header.exif.empty() || !ReadExifOrientationFields(header.exif, fields)) return false;
  return UprightOrientation(fields, header.width, header.height) != 1;
}

struct TransformerDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

// TurboJPEG allocates this buffer, so it has to be released with tjFree and not with delete.
struct TurboBufferDeleter {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

bool TurnJpegLosslessly(const std::string& source_path, int type, std::vector<std::uint8_t>& out) {
  // Guards the lookup in kTransforms, which is indexed by type.
  if (type < 0 || type >= static_cast<int>(kTransforms.size())) return false;
  MappedFile file;
  if (!file.Open(source_path)) return false;
  const std::span<const std::uint8_t> source = file.bytes();
  JpegHeader header;
  if (!ReadJpegHeader(source, header) || !WithinPixelLimit(header.width, header.height) ||
      LoaderTurnsUpright(header))
    return false;

  const std::unique_ptr<void, TransformerDeleter> transformer(tjInitTransform());
  if (!transformer) return false;
  tjtransform transform{};
  // Type 0, a left turn, becomes TJXOP_ROT270, since three clockwise quarter turns equal one to
  // the left.
  transform.op = kTransforms[static_cast<std::size_t>(type)];
  // Refuse rather than leave untransformed strips where blocks are partial.
  transform.options = TJXOPT_PERFECT;
  // A null buffer with size 0 makes TurboJPEG allocate the output itself.
  unsigned char* output = nullptr;
  unsigned long output_size = 0;
  const int status = tjTransform(transformer.get(), source.data(), source.size(), 1, &output,
                                 &output_size, &transform, 0);
  // Ownership is taken before the status check, so a buffer left behind by a failed transform is
  // freed too.
  const std::unique_ptr<unsigned char, TurboBufferDeleter> owned(output);
  // CutShort is asked only now, after the transform has read the mapping, so that its answer
  // covers that read.
  if (status != 0 || !output || output_size == 0 || file.CutShort()) return false;
  // The copied EXIF would still give the unturned width and height.
  if (transform.op == TJXOP_ROT90 || transform.op == TJXOP_ROT270)
    SwapExifPixelSize(FindExifSegment(std::span<std::uint8_t>(output, output_size)));
  // Copied because the TurboJPEG buffer is freed on return; the EXIF swap edits that buffer in
  // place and so has to come first.
  out.assign(output, output + output_size);
  return true;
}

}  // namespace zelu
