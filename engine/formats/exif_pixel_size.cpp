/*
 * Exchanges the two pixel-size values of an EXIF block by walking its TIFF structure directly. The
 * path runs from the header to the first IFD, through its pointer entry to the Exif IFD, and on to
 * the two size entries. Reading and checking are finished before the first Store, which is why a
 * false return leaves the block untouched. Values are overwritten where they stand, so no offset
 * or length in the block changes.
 */
#include "engine/formats/exif_pixel_size.h"

#include <optional>

#include "engine/formats/byte_access.h"
#include "engine/formats/exif_signature.h"

namespace zelu {

namespace {

constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint16_t kExifIfdPointer = 0x8769;
constexpr std::uint16_t kPixelXDimension = 0xA002;
constexpr std::uint16_t kPixelYDimension = 0xA003;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTypeIfd = 13;
// An IFD entry is tag (2 bytes), type (2), count (4) and value or offset (4), hence the +2, +4 and
// +8 below. The 64-bit type keeps offset sums from wrapping.
constexpr std::uint64_t kEntrySize = 12;

// The TIFF structure, read and written in its own byte order. Callers check ranges with
// Fits before any access.
struct Tiff {
  // Starts after the signature, since TIFF offsets count from the byte-order mark. It is a view:
  // Store writes into the caller's block.
  std::span<std::uint8_t> bytes;
  bool big_endian = false;

  bool Fits(std::uint64_t offset, std::uint64_t length) const {
    return RangeFits(bytes.size(), offset, length);
  }
  std::uint16_t U16(std::uint64_t offset) const {
    const std::uint8_t* p = bytes.data() + offset;
    return big_endian ? LoadBe16(p) : LoadLe16(p);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    const std::uint8_t* p = bytes.data() + offset;
    return big_endian ? LoadBe32(p) : LoadLe32(p);
  }
  void Store(std::uint64_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // For 4000 (0x0FA0) in 2 bytes, big-endian shifts by 8 then 0 and writes 0F A0;
      // little-endian shifts by 0 then 8 and writes A0 0F.
      const int shift = 8 * (big_endian ? size - 1 - i : i);
      bytes[offset + i] = static_cast<std::uint8_t>(value >> shift);
    }
  }
};

std::optional<Tiff> OpenTiff(std::span<std::uint8_t> app1) {
  if (!StartsWithExifSignature(app1)) return std::nullopt;
  Tiff tiff{app1.subspan(sizeof(kExifSignature))};
  // The header's 8 bytes: byte-order mark, magic number and the offset of the first IFD.
  if (!tiff.Fits(0, 8)) return std::nullopt;
  if (tiff.bytes[0] == 'M' && tiff.bytes[1] == 'M')
    tiff.big_endian = true;
  else if (tiff.bytes[0] != 'I' || tiff.bytes[1] != 'I')
    return std::nullopt;
  // Can be read only now that big_endian is settled.
  if (tiff.U16(2) != kTiffMagic) return std::nullopt;
  return tiff;
}

// The offset of tag's entry in the IFD at ifd_offset; nothing when the IFD does not fit
// or lacks the tag.
std::optional<std::uint64_t> FindEntry(const Tiff& tiff, std::uint64_t ifd_offset,
                                       std::uint16_t tag) {
  if (!tiff.Fits(ifd_offset, 2)) return std::nullopt;
  const std::uint64_t count = tiff.U16(ifd_offset);
  const std::uint64_t first = ifd_offset + 2;
  // Checks the whole table at once, so the reads within a found entry need no check of their own.
  // A count of 65535 makes 786420 bytes.
  if (!tiff.Fits(first, count * kEntrySize)) return std::nullopt;
  for (std::uint64_t entry = first; entry < first + count * kEntrySize; entry += kEntrySize)
    if (tiff.U16(entry) == tag) return entry;
  return std::nullopt;
}

// A single SHORT or LONG, held in the entry's own value field.
struct SizeValue {
  std::uint64_t field = 0;
  int size = 0;  // 2 or 4 bytes
  std::uint32_t value = 0;
};

// entry must come from FindEntry, which has checked its 12 bytes.
std::optional<SizeValue> ReadSizeValue(const Tiff& tiff, std::uint64_t entry) {
  const std::uint16_t type = tiff.U16(entry + 2);
  if (tiff.U32(entry + 4) != 1 || (type != kTypeShort && type != kTypeLong)) return std::nullopt;
  // A SHORT fills the first two bytes of the value field in either byte order, so both types start
  // at the same offset.
  SizeValue size{entry + 8, type == kTypeShort ? 2 : 4, 0};
  size.value = size.size == 2 ? tiff.U16(size.field) : tiff.U32(size.field);
  return size;
}

// A SHORT field cannot take 70000, for example; a LONG takes whatever was read.
bool Holds(const SizeValue& target, std::uint32_t value) {
  return target.size == 4 || value <= 0xFFFF;
}

}  // namespace

bool SwapExifPixelSize(std::span<std::uint8_t> app1) {
  std::optional<Tiff> tiff = OpenTiff(app1);
  if (!tiff) return false;
  const std::optional<std::uint64_t> pointer = FindEntry(*tiff, tiff->U32(4), kExifIfdPointer);
  if (!pointer) return false;
  const std::uint16_t pointer_type = tiff->U16(*pointer + 2);
  if ((pointer_type != kTypeLong && pointer_type != kTypeIfd) || tiff->U32(*pointer + 4) != 1)
    return false;
  // The offset comes from the block unchecked; FindEntry tests it against the range.
  const std::uint32_t exif_ifd = tiff->U32(*pointer + 8);

  const std::optional<std::uint64_t> x_entry = FindEntry(*tiff, exif_ifd, kPixelXDimension);
  const std::optional<std::uint64_t> y_entry = FindEntry(*tiff, exif_ifd, kPixelYDimension);
  if (!x_entry || !y_entry) return false;
  const std::optional<SizeValue> x = ReadSizeValue(*tiff, *x_entry);
  const std::optional<SizeValue> y = ReadSizeValue(*tiff, *y_entry);
  if (!x || !y || !Holds(*x, y->value) || !Holds(*y, x->value)) return false;
  // x and y hold copies of both values, so the first Store does not spoil the second: 4000 and
  // 3000 become 3000 and 4000.
  tiff->Store(x->field, y->value, x->size);
  tiff->Store(y->field, x->value, y->size);
  return true;
}

}  // namespace zelu
