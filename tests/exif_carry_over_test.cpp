#include "engine/formats/exif_carry_over.h"

#include <gtest/gtest.h>
#include <libexif/exif-data.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "camera_exif_fixture.h"
#include "engine/core/file_io.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_exif.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/webp_writer.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr char kMake[] = "Zelu Test Camera Co";
constexpr char kModel[] = "ZT-7";

TEST(ExifThumbnailSize, FitsInto160) {
  const struct {
    int width, height;
    ThumbnailSize expected;
  } cases[] = {
      {4000, 3000, {160, 120}},
      {3000, 4000, {120, 160}},
      {500, 333, {160, 107}},
      {333, 500, {107, 160}},
      {161, 161, {160, 160}},
      {160, 160, {160, 160}},
      {100, 80, {100, 80}},
      {80, 100, {80, 100}},
      {161, 10, {160, 10}},
      // 160 x 100 / 6400 = 2.5 and 160 x 300 / 6400 = 7.5: halves go to the even side.
      {6400, 100, {160, 2}},
      {6400, 300, {160, 8}},
      {100, 6400, {2, 160}},
      // A sliver keeps at least one pixel.
      {1, 1000, {1, 160}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExifThumbnailSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// ---------------------------------------------------------------------------------------
// A camera-like source: a JPEG with an EXIF block made by libexif.

void PutEntry(ExifData* data, ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned long components,
              const void* bytes, unsigned int size) {
  ExifMem* mem = exif_mem_new_default();
  ExifEntry* entry = exif_entry_new_mem(mem);
  entry->tag = tag;
  entry->format = format;
  entry->components = components;
  entry->size = size;
  entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, size));
  std::memcpy(entry->data, bytes, size);
  // One entry per tag: the one made by exif_data_fix gives way.
  if (ExifEntry* old = exif_content_get_entry(data->ifd[ifd], tag))
    exif_content_remove_entry(data->ifd[ifd], old);
  exif_content_add_entry(data->ifd[ifd], entry);
  exif_entry_unref(entry);
  exif_mem_unref(mem);
}

// Orientation 6; with sizes, the EXIF pixel sizes (0: none).
Bytes CameraExif(int pixel_x = 0, int pixel_y = 0) {
  ExifData* data = exif_data_new();
  exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
  exif_data_set_data_type(data, EXIF_DATA_TYPE_COMPRESSED);
  exif_data_fix(data);  // the entries every JPEG block must have
  PutEntry(data, EXIF_IFD_0, EXIF_TAG_MAKE, EXIF_FORMAT_ASCII, sizeof(kMake), kMake, sizeof(kMake));
  PutEntry(data, EXIF_IFD_0, EXIF_TAG_MODEL, EXIF_FORMAT_ASCII, sizeof(kModel), kModel,
           sizeof(kModel));
  std::uint8_t six[2];
  exif_set_short(six, EXIF_BYTE_ORDER_INTEL, 6);
  PutEntry(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION, EXIF_FORMAT_SHORT, 1, six, 2);
  if (pixel_x > 0) {
    for (const auto& [tag, value] : {std::pair{EXIF_TAG_PIXEL_X_DIMENSION, pixel_x},
                                     std::pair{EXIF_TAG_PIXEL_Y_DIMENSION, pixel_y}}) {
      std::uint8_t bytes[4];
      exif_set_long(bytes, EXIF_BYTE_ORDER_INTEL, static_cast<ExifLong>(value));
      PutEntry(data, EXIF_IFD_EXIF, tag, EXIF_FORMAT_LONG, 1, bytes, 4);
    }
  }
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &bytes, &size);
  Bytes block(bytes, bytes + size);
  std::free(bytes);
  exif_data_unref(data);
  return block;
}

Bitmap Smooth(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 180;
    }
  return bitmap;
}

// Writes a JPEG and puts an APP1 EXIF segment right after its start marker.
void WriteCameraJpeg(const std::string& path, const Bitmap& bitmap, Bytes block = CameraExif()) {
  ASSERT_TRUE(WritePicture(bitmap, path, 90, "", {}));
  Bytes jpeg;
  ASSERT_TRUE(ReadWholeFile(path, jpeg));
  const std::size_t length = block.size() + 2;
  Bytes with_exif = {0xFF,
                     0xD8,
                     0xFF,
                     0xE1,
                     static_cast<std::uint8_t>(length >> 8),
                     static_cast<std::uint8_t>(length)};
  with_exif.insert(with_exif.end(), block.begin(), block.end());
  with_exif.insert(with_exif.end(), jpeg.begin() + 2, jpeg.end());
  ASSERT_TRUE(WriteFileAtomically(path, with_exif));
}

struct ExifReading {
  bool present = false;
  std::string make, model, software;
  int orientation = 0;
  long pixel_x = 0, pixel_y = 0;
  int thumbnail_width = 0, thumbnail_height = 0;
};

std::string Text(ExifData* data, ExifIfd ifd, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  if (entry == nullptr || entry->format != EXIF_FORMAT_ASCII || entry->size == 0) return {};
  return std::string(reinterpret_cast<const char*>(entry->data),
                     strnlen(reinterpret_cast<const char*>(entry->data), entry->size));
}

long Number(ExifData* data, ExifIfd ifd, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  if (entry == nullptr) return -1;
  const ExifByteOrder order = exif_data_get_byte_order(data);
  if (entry->format == EXIF_FORMAT_SHORT) return exif_get_short(entry->data, order);
  if (entry->format == EXIF_FORMAT_LONG)
    return static_cast<long>(exif_get_long(entry->data, order));
  return -1;
}

// Size from the first start-of-frame marker of a baseline JPEG.
void JpegFrameSize(const unsigned char* jpeg, unsigned int size, int& width, int& height) {
  for (unsigned int i = 2; i + 8 < size; ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      height = (jpeg[i + 5] << 8) | jpeg[i + 6];
      width = (jpeg[i + 7] << 8) | jpeg[i + 8];
      return;
    }
  }
}

ExifReading ReadExif(const std::string& path) {
  ExifReading reading;
  ExifData* data = exif_data_new_from_file(path.c_str());
  if (data == nullptr) return reading;
  reading.present = true;
  reading.make = Text(data, EXIF_IFD_0, EXIF_TAG_MAKE);
  reading.model = Text(data, EXIF_IFD_0, EXIF_TAG_MODEL);
  reading.software = Text(data, EXIF_IFD_0, EXIF_TAG_SOFTWARE);
  reading.orientation = static_cast<int>(Number(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION));
  reading.pixel_x = Number(data, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION);
  reading.pixel_y = Number(data, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION);
  if (data->data != nullptr)
    JpegFrameSize(data->data, data->size, reading.thumbnail_width, reading.thumbnail_height);
  exif_data_unref(data);
  return reading;
}

TEST(ExifCarryOver, JpegOutputCarriesTheSourceBlockUpdated) {
  ScratchFolder folder;
  const std::string source = folder.File("camera.jpg");
  WriteCameraJpeg(source, Smooth(64, 48));
  ASSERT_EQ(ReadExif(source).orientation, 6);

  WriterSettings settings;
  settings.software_text = "www.example-maker.test";
  const std::string output = folder.File("out.jpg");
  ASSERT_TRUE(WritePicture(Smooth(400, 300), output, 85, source, settings));
  const ExifReading exif = ReadExif(output);
  ASSERT_TRUE(exif.present);
  EXPECT_EQ(exif.make, kMake);
  EXPECT_EQ(exif.model, kModel);
  EXPECT_EQ(exif.software, "www.example-maker.test");
  // Without EXIF pixel sizes the loader left the pixels as stored: the tag goes on.
  EXPECT_EQ(exif.orientation, 6);
  EXPECT_EQ(exif.pixel_x, 400);
  EXPECT_EQ(exif.pixel_y, 300);
  EXPECT_EQ(exif.thumbnail_width, 160);
  EXPECT_EQ(exif.thumbnail_height, 120);
  // Marked by its software text: loading it again does not turn it.
  Bitmap loaded;
  ASSERT_TRUE(LoadPicture(loaded, output, 1));
  EXPECT_EQ(loaded.width(), 400);
  EXPECT_EQ(loaded.height(), 300);

  // A small picture keeps its own size as the thumbnail.
  ASSERT_TRUE(WritePicture(Smooth(90, 120), output, 85, source, settings));
  const ExifReading small = ReadExif(output);
  EXPECT_EQ(small.thumbnail_width, 90);
  EXPECT_EQ(small.thumbnail_height, 120);
  EXPECT_EQ(small.pixel_x, 90);
}

// The output's orientation says what its pixels need: 1 when the loader stood the source
// upright, the source's own tag when it left the pixels as stored.
TEST(ExifCarryOver, OrientationFollowsWhetherTheLoaderTurnedThePixels) {
  ScratchFolder folder;
  const struct {
    const char* name;
    int pixel_x, pixel_y;  // the source's EXIF sizes; the stored frame is 64 x 48
    int output_orientation;
  } cases[] = {
      {"sizes match: turned", 64, 48, 1},
      {"resized by another tool: not turned", 128, 96, 6},
      {"no size tags: not turned", 0, 0, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = folder.File("camera.jpg");
    WriteCameraJpeg(source, Smooth(64, 48), CameraExif(c.pixel_x, c.pixel_y));
    Bitmap loaded;
    ASSERT_TRUE(LoadPicture(loaded, source, 1));
    EXPECT_EQ(loaded.width(), c.output_orientation == 1 ? 48 : 64);
    const std::string output = folder.File("out.jpg");
    ASSERT_TRUE(WritePicture(loaded, output, 85, source, {}));
    EXPECT_EQ(ReadExif(output).orientation, c.output_orientation);
  }
}

TEST(ExifCarryOver, NoSourceBlockMeansNoBlock) {
  ScratchFolder folder;
  const std::string plain_jpeg = folder.File("plain.jpg");
  const std::string png = folder.File("plain.png");
  ASSERT_TRUE(WritePicture(Smooth(32, 32), plain_jpeg, 85, "", {}));
  ASSERT_TRUE(WritePicture(Smooth(32, 32), png, 6, "", {}));
  for (const std::string& source : {plain_jpeg, png, folder.File("missing.jpg"), std::string()}) {
    const std::string output = folder.File("out.jpg");
    ASSERT_TRUE(WritePicture(Smooth(32, 32), output, 85, source, {})) << source;
    EXPECT_FALSE(ReadExif(output).present) << source;
    const std::string bytes = test::ReadBytes(output);
    EXPECT_EQ(bytes.find("Exif"), std::string::npos) << source;
  }
}

TEST(ExifCarryOver, OnlyJpegOutputsCarryTheBlock) {
  ScratchFolder folder;
  const std::string source = folder.File("camera.jpg");
  WriteCameraJpeg(source, Smooth(16, 16));
  for (const char* name : {"out.png", "out.tif", "out.bmp"}) {
    ASSERT_TRUE(WritePicture(Smooth(16, 16), folder.File(name), 0, source, {}));
    EXPECT_EQ(test::ReadBytes(folder.File(name)).find(kMake), std::string::npos) << name;
  }
}

// ---------------------------------------------------------------------------------------
// Blocks near 64 KB, as WebP, AVIF and JPEG XL sources may hold: a JPEG output cannot take
// more than its APP1 segment's 65533 bytes, the others take the block whole; libexif reads
// no more than the first 65534 bytes of a source block. Each case says so in its note.

// A block of one long description and a resolution unit, whose value sits in its entry.
Bytes BlockWithDescription(const std::string& description) {
  return test::ExifBlockBuilder()
      .Ascii(EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION, description)
      .Short(EXIF_IFD_0, EXIF_TAG_RESOLUTION_UNIT, 2)
      .Save();
}

bool Holds(const Bytes& block, const std::string& text) {
  return std::string(block.begin(), block.end()).find(text) != std::string::npos;
}

// Header, TIFF header, an IFD of two entries, the description with its NUL: 44 bytes and
// the text (of odd length, so that its value needs no padding to an even length). With the
// software text, orientation and pixel sizes added the carried block grows by more than 80
// bytes, so 65479 letters fit libexif's read but not a JPEG.
constexpr std::size_t kBlockOverhead = 6 + 8 + 2 + 2 * 12 + 4;

TEST(ExifCarryOver, BlocksNear64KbAreKeptWholeWhereTheyFitAndNotedWhereNot) {
  const std::string fits_all(999, 'a');
  const std::string over_jpeg(65479, 'j');
  const std::string over_read(69999, 'r');
  const struct {
    const std::string* description;
    ExifContainer container;
    bool carried, with_description;
    std::string note;
  } cases[] = {
      {&fits_all, ExifContainer::kJpegSegment, true, true, ""},
      {&fits_all, ExifContainer::kAnySize, true, true, ""},
      {&over_jpeg, ExifContainer::kJpegSegment, false, false, "EXIF left out: its "},
      {&over_jpeg, ExifContainer::kAnySize, true, true, ""},
      {&over_read, ExifContainer::kJpegSegment, true, false,
       "EXIF cut: only the first 65534 of its " + std::to_string(kBlockOverhead + 70000) +
           " bytes could be read"},
      {&over_read, ExifContainer::kAnySize, true, false,
       "EXIF cut: only the first 65534 of its " + std::to_string(kBlockOverhead + 70000) +
           " bytes could be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.description->size()) +
                 (c.container == ExifContainer::kAnySize ? " any size" : " JPEG"));
    const Bytes block = BlockWithDescription(*c.description);
    ASSERT_EQ(block.size(), kBlockOverhead + c.description->size() + 1);
    const CarriedExif carried =
        CarriedOverExifBlock(block, Smooth(200, 100), "www.zelu-batch.example", 1, c.container);
    EXPECT_EQ(!carried.block.empty(), c.carried);
    EXPECT_EQ(Holds(carried.block, *c.description), c.with_description);
    if (c.note.starts_with("EXIF left out")) {
      EXPECT_TRUE(carried.note.starts_with(c.note)) << carried.note;
      EXPECT_TRUE(carried.note.ends_with(" bytes are more than a JPEG file can hold (65533)"))
          << carried.note;
    } else {
      EXPECT_EQ(carried.note, c.note);
    }
    if (c.container == ExifContainer::kJpegSegment) {
      EXPECT_LE(carried.block.size(), 65533u);
    }
  }
}

// The note reaches the writer's result, and WebP and AVIF outputs hold the block whole.
TEST(ExifCarryOver, OutputsOfALargeBlockSayWhatTheyLeftOut) {
  ScratchFolder folder;
  const std::string description(65479, 'w');
  const std::string source = folder.File("camera.webp");
  Bytes webp;
  ASSERT_TRUE(EncodeWebp(Smooth(64, 48), 90, BlockWithDescription(description), webp));
  ASSERT_TRUE(WriteFileAtomically(source, webp));
  for (const char* name : {"out.webp", "out.avif", "out.jpg"}) {
    SCOPED_TRACE(name);
    const OutputFile output = OutputFile::Named(folder.File(name));
    Bytes bytes;
    const WriteResult written = EncodePicture(Smooth(64, 48), output, 80, source, {}, bytes);
    ASSERT_TRUE(written);
    ASSERT_TRUE(WriteFileAtomically(output.path, bytes));
    Bytes block;
    ASSERT_TRUE(ReadExifBlock(output.path, block));
    const bool jpeg = output.type == kTypeJpeg;
    EXPECT_EQ(Holds(block, description), !jpeg);
    EXPECT_EQ(written.note.starts_with("EXIF left out: "), jpeg) << written.note;
  }
}

// ---------------------------------------------------------------------------------------
// Other tools read the carried block.

bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string CommandOutput(const std::string& command) {
  return test::RunShell(command + " 2>&1").output;
}

class ExifExternal : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = folder_.File("camera.jpg");
    output_ = folder_.File("out.jpg");
    // A camera's picture the loader stands upright: the output says 1.
    WriteCameraJpeg(source_, Smooth(64, 48), CameraExif(64, 48));
    ASSERT_TRUE(WritePicture(Smooth(400, 300), output_, 85, source_, {}));
  }
  ScratchFolder folder_;
  std::string source_;
  std::string output_;
};

TEST_F(ExifExternal, ExiftoolListsTheCarriedFields) {
  if (!HasTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
  const std::string fields =
      CommandOutput("exiftool -s -S -Make -Model -Software -Orientation# '" + output_ + "'");
  EXPECT_EQ(fields,
            std::string(kMake) + "\n" + kModel + "\n" + WriterSettings().software_text + "\n1\n");
  EXPECT_EQ(
      CommandOutput("exiftool -b -ThumbnailImage '" + output_ + "' | exiftool -s -S -ImageSize -"),
      "160x120\n");
  const std::string warnings = CommandOutput("exiftool -validate -warning -a '" + output_ + "'");
  EXPECT_EQ(warnings.find("Warning"), std::string::npos) << warnings;
}

TEST_F(ExifExternal, Exiv2ReadsTheBlockWithoutComplaint) {
  if (!HasTool("exiv2")) GTEST_SKIP() << "exiv2 is not installed";
  const std::string listing = CommandOutput("exiv2 -pt '" + output_ + "'");
  EXPECT_NE(listing.find("Exif.Image.Make"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Exif.Thumbnail.JPEGInterchangeFormat"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Warning"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Error"), std::string::npos) << listing;
}

}  // namespace
}  // namespace zelu
