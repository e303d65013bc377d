/*
 * Works out how many pixels the tiles of a grid picture cover, reading the container's boxes
 * directly from the file bytes. HeifGridExtent finds the primary item, checks that it is a grid,
 * loads the grid's description, and follows its tile references to the sizes stated for them.
 * BoxesIn, Find and Reader do the parsing underneath; boxes and readers are views, so the bytes
 * have to outlive them. A primary that is not a grid, a missing required box or a short
 * description gives nullopt.
 */
#include "engine/formats/heif_grid.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/formats/byte_access.h"

namespace zelu {

namespace {

// Big-endian fields read in order; reading past the end fails the reader and gives zeros.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return at_ >= bytes_.size(); }
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(at_); }

  // A size of 0 gives 0, as for the fields an 'iloc' box leaves out; the bytes 01 02 give 258.
  std::uint64_t Number(int size) {
    std::uint64_t value = 0;
    for (const std::uint8_t byte : Take(static_cast<std::uint64_t>(size)))
      value = value << 8 | byte;
    return value;
  }
  std::span<const std::uint8_t> Take(std::uint64_t size) {
    // Failure sticks: later reads fail as well, so a caller can read a run of fields and test ok()
    // once at the end.
    if (!ok_ || !RangeFits(bytes_.size(), at_, size)) {
      ok_ = false;
      return {};
    }
    const std::span<const std::uint8_t> part = bytes_.subspan(at_, size);
    at_ += size;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The array of 5 is four letters and the terminator; "grid" gives 0x67726964.
constexpr std::uint32_t FourCc(const char (&name)[5]) {
  return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
         static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

struct Box {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> body;
};

// The boxes one after another in bytes, up to the first that does not fit.
std::vector<Box> BoxesIn(std::span<const std::uint8_t> bytes) {
  std::vector<Box> boxes;
  Reader in(bytes);
  while (!in.at_end()) {
    // Taken before the header is read, because a box's size counts its header: size 20 means 12
    // bytes of body from offset 8.
    const std::span<const std::uint8_t> start = in.rest();
    std::uint64_t size = in.Number(4);
    const auto type = static_cast<std::uint32_t>(in.Number(4));
    std::uint64_t header = 8;
    // Size 1 means that the real size follows the type as 64 bits, which makes the header 16
    // bytes.
    if (size == 1) {
      size = in.Number(8);
      header = 16;
    } else if (size == 0) {
      size = start.size();  // to the end
    }
    // A size below the header would wrap size - header; passing this test also means each turn
    // moves forward by at least 8 bytes. Boxes found before a bad one are kept.
    if (!in.ok() || size < header || size > start.size()) break;
    boxes.push_back({type, start.subspan(header, size - header)});
    in.Take(size - header);
  }
  return boxes;
}

const Box* Find(const std::vector<Box>& boxes, std::uint32_t type) {
  const auto found = std::ranges::find(boxes, type, &Box::type);
  return found == boxes.end() ? nullptr : &*found;
}

// A full box's version; its flags go to flags when asked.
int Version(Reader& in, std::uint32_t* flags = nullptr) {
  const auto version = static_cast<int>(in.Number(1));
  const auto bits = static_cast<std::uint32_t>(in.Number(3));
  if (flags != nullptr) *flags = bits;
  return version;
}

std::uint32_t PrimaryId(const Box& pitm) {
  Reader in(pitm.body);
  // The version is read before the id because the argument is evaluated first; version 0 has
  // 16-bit ids, later ones 32-bit.
  return static_cast<std::uint32_t>(in.Number(Version(in) == 0 ? 2 : 4));
}

std::uint32_t ItemType(const Box& iinf, std::uint32_t id) {
  Reader in(iinf.body);
  in.Number(Version(in) == 0 ? 2 : 4);  // the entry count; the boxes say it again
  for (const Box& infe : BoxesIn(in.rest())) {
    Reader entry(infe.body);
    const int version = Version(entry);
    // Entries before version 2 carry no four-letter type.
    if (infe.type != FourCc("infe") || version < 2) continue;
    const auto item = static_cast<std::uint32_t>(entry.Number(version == 2 ? 2 : 4));
    entry.Number(2);  // protection index
    const auto type = static_cast<std::uint32_t>(entry.Number(4));
    if (entry.ok() && item == id) return type;
  }
  // 0 equals no four-letter code, so an item not found fails the caller's comparison.
  return 0;
}

// The first bytes (at most limit) of the item's data, from the file or from 'idat'.
std::vector<std::uint8_t> ItemData(const Box& iloc, const Box* idat,
                                   std::span<const std::uint8_t> file, std::uint32_t id,
                                   std::size_t limit) {
  Reader in(iloc.body);
  const int version = Version(in);
  // Four 4-bit field widths in bytes: 0x4440 means 4-byte offsets, lengths and bases, and no
  // index.
  const auto sizes = in.Number(2);
  const int offset_size = static_cast<int>(sizes >> 12 & 15);
  const int length_size = static_cast<int>(sizes >> 8 & 15);
  const int base_size = static_cast<int>(sizes >> 4 & 15);
  const int index_size = version >= 1 ? static_cast<int>(sizes & 15) : 0;
  const auto count = in.Number(version < 2 ? 2 : 4);
  for (std::uint64_t i = 0; i < count && in.ok(); ++i) {
    const auto item = static_cast<std::uint32_t>(in.Number(version < 2 ? 2 : 4));
    // Where the extents point: 0 is the file, 1 the 'idat' body; other methods get an empty source
    // below.
    const int method = version >= 1 ? static_cast<int>(in.Number(2) & 15) : 0;
    in.Number(2);  // data reference index
    const std::uint64_t base = in.Number(base_size);
    const auto extents = in.Number(2);
    std::vector<std::uint8_t> data;
    for (std::uint64_t e = 0; e < extents && in.ok(); ++e) {
      in.Number(index_size);
      const std::uint64_t offset = base + in.Number(offset_size);
      const std::uint64_t length = in.Number(length_size);
      const std::span<const std::uint8_t> source =
          method == 0
              ? file
              : (method == 1 && idat != nullptr ? idat->body : std::span<const std::uint8_t>{});
      // Skipping comes after the fields are read, since entries follow one another without a
      // length and the reader has to stay in step.
      if (item != id || data.size() >= limit) continue;
      if (!RangeFits(source.size(), offset, length)) return {};
      // With limit 12 and 8 bytes held, a 10-byte extent adds 4.
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(length, limit - data.size()));
      data.insert(data.end(), source.begin() + static_cast<std::ptrdiff_t>(offset),
                  source.begin() + static_cast<std::ptrdiff_t>(offset + take));
    }
    if (item == id) return in.ok() ? data : std::vector<std::uint8_t>{};
  }
  return {};
}

// The items the item refers to by reference type.
std::vector<std::uint32_t> References(const Box& iref, std::uint32_t id, std::uint32_t type) {
  Reader in(iref.body);
  const int id_size = Version(in) == 0 ? 2 : 4;
  for (const Box& reference : BoxesIn(in.rest())) {
    Reader list(reference.body);
    const auto from = static_cast<std::uint32_t>(list.Number(id_size));
    if (reference.type != type || from != id) continue;
    // The count has 16 bits, so a damaged file can ask for at most 65535 ids.
    std::vector<std::uint32_t> to(static_cast<std::size_t>(list.Number(2)));
    for (std::uint32_t& item : to) item = static_cast<std::uint32_t>(list.Number(id_size));
    return list.ok() ? to : std::vector<std::uint32_t>{};
  }
  return {};
}

// Every item's size as its 'ispe' property states it.
std::map<std::uint32_t, UprightSize> StatedSizes(const Box& iprp) {
  const std::vector<Box> parts = BoxesIn(iprp.body);
  const Box* ipco = Find(parts, FourCc("ipco"));
  const Box* ipma = Find(parts, FourCc("ipma"));
  std::map<std::uint32_t, UprightSize> sizes;
  if (ipco == nullptr || ipma == nullptr) return sizes;
  // Kept in file order with the other property types, because 'ipma' names a property by its
  // position, counted from 1.
  const std::vector<Box> properties = BoxesIn(ipco->body);
  Reader in(ipma->body);
  std::uint32_t flags = 0;
  const int version = Version(in, &flags);
  const auto entries = in.Number(4);
  for (std::uint64_t i = 0; i < entries && in.ok(); ++i) {
    const auto item = static_cast<std::uint32_t>(in.Number(version < 1 ? 2 : 4));
    const auto associations = in.Number(1);
    for (std::uint64_t a = 0; a < associations && in.ok(); ++a) {
      const bool wide = (flags & 1) != 0;
      // The top bit is a flag, not part of the index: 0x83 in the narrow form is property 3, at
      // properties[2].
      const std::uint64_t index = in.Number(wide ? 2 : 1) & (wide ? 0x7fff : 0x7f);
      if (index == 0 || index > properties.size()) continue;
      const Box& property = properties[index - 1];
      Reader ispe(property.body);
      Version(ispe);
      const auto width = static_cast<std::int64_t>(ispe.Number(4));
      const auto height = static_cast<std::int64_t>(ispe.Number(4));
      // Any property is parsed as a size but only an 'ispe' is stored; the 32-bit sides are capped
      // to fit an int.
      if (property.type == FourCc("ispe") && ispe.ok())
        sizes[item] = {static_cast<int>(std::min<std::int64_t>(width, INT32_MAX)),
                       static_cast<int>(std::min<std::int64_t>(height, INT32_MAX))};
    }
  }
  return sizes;
}

std::int64_t Clamped(std::int64_t side) { return std::min<std::int64_t>(side, INT32_MAX); }

}  // namespace

std::optional<UprightSize> HeifGridExtent(std::span<const std::uint8_t> bytes) {
  const std::vector<Box> top = BoxesIn(bytes);
  const Box* meta = Find(top, FourCc("meta"));
  if (meta == nullptr) return std::nullopt;
  // 'meta' has a version and flags ahead of its child boxes.
  Reader meta_in(meta->body);
  Version(meta_in);
  const std::vector<Box> boxes = BoxesIn(meta_in.rest());
  const Box* pitm = Find(boxes, FourCc("pitm"));
  const Box* iinf = Find(boxes, FourCc("iinf"));
  const Box* iloc = Find(boxes, FourCc("iloc"));
  const Box* iref = Find(boxes, FourCc("iref"));
  const Box* iprp = Find(boxes, FourCc("iprp"));
  // 'idat' is not required, as the grid's description may lie elsewhere in the file.
  if (!pitm || !iinf || !iloc || !iref || !iprp) return std::nullopt;
  const std::uint32_t primary = PrimaryId(*pitm);
  if (ItemType(*iinf, primary) != FourCc("grid")) return std::nullopt;

  // version, flags (bit 0: 32-bit sizes), rows - 1, columns - 1, output width, height
  const std::vector<std::uint8_t> grid =
      ItemData(*iloc, Find(boxes, FourCc("idat")), bytes, primary, 12);
  // Needs 8 bytes with 16-bit sizes and 12 with 32-bit ones, hence the limit of 12 above.
  Reader in(grid);
  in.Number(1);
  const int size_bytes = (in.Number(1) & 1) != 0 ? 4 : 2;
  const std::int64_t rows = static_cast<std::int64_t>(in.Number(1)) + 1;
  const std::int64_t columns = static_cast<std::int64_t>(in.Number(1)) + 1;
  const auto output_width = static_cast<std::int64_t>(in.Number(size_bytes));
  const auto output_height = static_cast<std::int64_t>(in.Number(size_bytes));
  if (!in.ok()) return std::nullopt;

  const std::map<std::uint32_t, UprightSize> sizes = StatedSizes(*iprp);
  UprightSize tile;
  for (const std::uint32_t id : References(*iref, primary, FourCc("dimg"))) {
    const auto found = sizes.find(id);
    if (found == sizes.end()) continue;
    // Width and height are maximised apart, so the extent is an upper bound if the tiles differ.
    tile.width = std::max(tile.width, found->second.width);
    tile.height = std::max(tile.height, found->second.height);
  }
  // At most 256 tiles along a side, each at most INT32_MAX pixels, stay well within 64 bits. With
  // 8 columns of 512 and an output width of 4032 the resulting width is 4096.
  return UprightSize{static_cast<int>(Clamped(std::max(output_width, columns * tile.width))),
                     static_cast<int>(Clamped(std::max(output_height, rows * tile.height)))};
}

}  // namespace zelu
