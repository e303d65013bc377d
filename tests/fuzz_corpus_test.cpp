// Replays the fuzz seed corpora under the sanitizers: every reader and the EXIF carry-over
// run on every seed, and each seed decodes with its own format's reader (the EXIF blocks
// carry over). `fuzz/make-seeds.sh` rewrites the corpora; the own formats' seeds are
// written by the WriteSeeds case below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <zlib.h>

#include "engine/core/file_io.h"
#include "engine/core/ini_file.h"
#include "engine/formats/exif_carry_over.h"
#include "engine/formats/format_table.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/raw_metadata.h"
#include "engine/formats/raw_reader_answer.h"
#include "engine/formats/thumbnail_cache.h"
#include "engine/rename/rename_journal.h"
#include "readers_by_code.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::DibSpec;
using fixtures::Picture;
using fixtures::Rgba;

// The corpus lies beside the test data's grandparent folder, so moving either one breaks this
// path.
const fs::path kCorpus = fs::path(ZELU_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus";

// The target names the subfolder under the corpus. The extension in name matters too: the replay
// below uses it to pick the reader that must succeed.
struct Seed {
  std::string target;  // fuzz target whose corpus holds it
  std::string name;
  Bytes bytes;
};

// A thumbnail cache file of one 2 x 1 record under the key the fuzz target looks up, laid out
// byte by byte as the cache file is described: "ZTHC", version 1, then length, CRC-32, body.
// claimed_length, when given, stands for the body's length (the fuzz target makes the file
// that long).
Bytes CacheFileSeed(std::optional<std::uint32_t> claimed_length = std::nullopt) {
  // Appends the lowest byte first, so 1234 (0x4D2) becomes D2 04 00 00 whatever the host's byte
  // order.
  auto u32 = [](Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
  };
  // The lookup in the thumbnail cache test uses this same path, so change both together.
  const std::string path = "/fuzz/picture.jpg";
  Bytes body;
  u32(body, std::uint32_t(path.size()));
  body.insert(body.end(), path.begin(), path.end());
  // 1234 and 5678 take two words each, low half first. Together with 96 they repeat the key of the
  // lookup below, and 2 and 1 are the picture's width and height.
  for (const std::uint32_t half : {1234u, 0u, 5678u, 0u, 96u, 2u, 1u, 3u}) u32(body, half);
  // Two pixels of three bytes, with no padding after the row.
  body.insert(body.end(), {10, 20, 30, 40, 50, 60});
  Bytes file = {'Z', 'T', 'H', 'C'};
  u32(file, 1);
  // The true length is 59: 4 for the path's size, 17 for the path, 32 for the eight words and 6
  // for the pixels.
  u32(file, claimed_length.value_or(std::uint32_t(body.size())));
  // The checksum covers the real body even when the length field claims something else.
  u32(file, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<Seed> Seeds() {
  const Picture six = fixtures::SixColours();
  // Alpha runs through none, half and full, so the formats that carry transparency get all three
  // cases.
  const Picture see_through{3, 1, {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}}};
  const Picture red_blue{2, 1, {fixtures::kRed, fixtures::kBlue}};
  std::vector<Rgba> greys;
  for (int i = 0; i < 256; ++i)
    greys.push_back(Rgba{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)});
  // Equal neighbours (9 9 and 77 77) next to single values give the run-length writers both
  // repeats and literals.
  const Picture grey_picture{
      3, 2, {greys[9], greys[9], greys[200], greys[0], greys[77], greys[77]}};

  // This seed is put together from the DIB header and the bits directly, without going through
  // WriteBmp.
  const DibSpec packed_spec{40, 8, 0, false, six.pixels, 0, {}};
  fixtures::ByteWriter packed;
  packed.Append(fixtures::DibHeader(packed_spec, 3, 2)).Append(fixtures::DibBits(six, packed_spec));

  // Every picture seed here needs an extension that FileTypeOf maps to its own format, as the
  // replay requires that format's reader to accept it.
  std::vector<Seed> seeds = {
      {"bmp", "bmp-24.bmp", fixtures::WriteBmp(six, {})},
      {"bmp", "bmp-core-4.bmp",
       fixtures::WriteBmp(six, {12,
                                4,
                                0,
                                false,
                                [&] {
                                  // The 12-byte core header has no field for the number of
                                  // colours, so a 4-bit picture must bring its full table of 16
                                  // entries.
                                  std::vector<Rgba> p = six.pixels;
                                  p.resize(16);
                                  return p;
                                }(),
                                0,
                                {}})},
      {"bmp", "bmp-8-top-down.bmp", fixtures::WriteBmp(six, {40, 8, 0, true, six.pixels, 0, {}})},
      {"bmp", "bmp-1.bmp",
       fixtures::WriteBmp(Picture{3, 1, {fixtures::kBlack, fixtures::kWhite, fixtures::kBlack}},
                          {40, 1, 0, false, {fixtures::kBlack, fixtures::kWhite}, 0, {}})},
      {"bmp", "bmp-16-565.bmp",
       fixtures::WriteBmp(six, {40, 16, 3, false, {}, 0, {0xF800, 0x07E0, 0x1F}})},
      {"bmp", "bmp-v5-32.bmp",
       fixtures::WriteBmp(six, {124, 32, 3, false, {}, 0, {0xFF0000, 0xFF00, 0xFF}})},
      {"bmp", "bmp-rle8.bmp",
       fixtures::RunLengthBmp(8, 4, 3, {3, 1, 1, 4, 0, 0, 0, 2, 1, 0, 0, 3, 2,
                                        3, 2, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1})},
      {"bmp", "bmp-rle4.rle",
       fixtures::RunLengthBmp(
           4, 7, 2, {4, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 2, 0, 0, 1})},
      {"bmp", "packed.dib", packed.bytes()},
      {"bmp", "stretchdibits.emf",
       fixtures::WriteEmf({0, 0, 3, 1},
                          {fixtures::EmrStretchDiBits(red_blue, {0, 0, 2, 1}, {0, 0, 4, 2})})},
      {"bmp", "bitblt.emf", fixtures::WriteEmf({0, 0, 4, 3}, {fixtures::EmrBitBlt(six, 1, 1)})},
      {"bmp", "mapped.emf",
       fixtures::WriteEmf({0, 0, 5, 3},
                          {fixtures::EmrRecord(17, {8}), fixtures::EmrRecord(9, {3, 2}),
                           fixtures::EmrRecord(11, {6, 4}), fixtures::EmrRecord(33, {}),
                           fixtures::EmrRecord(34, {-1}),
                           fixtures::EmrStretchDiBits(six, {0, 0, 3, 2}, {0, 0, 3, 2})})},
      {"bmp", "placeable.wmf",
       fixtures::WriteWmf({fixtures::WmfStretchDib(six, {0, 0, 3, 2})}, true, {0, 0, 3, 2})},
      {"bmp", "plain.wmf",
       fixtures::WriteWmf({fixtures::WmfRecord(0x020B, {0, 0}), fixtures::WmfRecord(0x020C, {2, 3}),
                           fixtures::WmfRecord(0x001E, {}), fixtures::WmfRecord(0x0127, {-1}),
                           fixtures::WmfStretchDib(six, {0, 0, 3, 2})},
                          false)},
      {"raster", "targa-raw.tga", fixtures::WriteTarga(six, {})},
      {"raster", "targa-rle-top-right.tga",
       fixtures::WriteTarga(six, {.type = 10, .top_down = true, .right_to_left = true})},
      {"raster", "targa-mapped-rle.tga",
       fixtures::WriteTarga(six, {.type = 9, .depth = 8, .map = six.pixels, .map_first = 1})},
      {"raster", "targa-grey-rle.tga",
       fixtures::WriteTarga(grey_picture, {.type = 11, .depth = 8})},
      {"raster", "targa-16.tga", fixtures::WriteTarga(six, {.type = 2, .depth = 16})},
      {"raster", "targa-32-alpha.tga",
       fixtures::WriteTarga(see_through, {.type = 10, .depth = 32, .alpha_bits = 8})},
      {"raster", "pcx-mono.pcx",
       fixtures::WritePcx(
           Picture{3, 1, {fixtures::kBlack, fixtures::kWhite, fixtures::kBlack}},
           {.bits = 1, .planes = 1, .palette = {fixtures::kBlack, fixtures::kWhite}})},
      {"raster", "pcx-planar.pcx",
       fixtures::WritePcx(six, {.bits = 1, .planes = 4, .palette = six.pixels})},
      {"raster", "pcx-256.pcx",
       fixtures::WritePcx(six,
                          {.bits = 8, .planes = 1, .palette = six.pixels, .vga_palette = true})},
      {"raster", "pcx-24.pcx", fixtures::WritePcx(six, {.bits = 8, .planes = 3})},
      {"raster", "two-pages.dcx",
       fixtures::WriteDcx({fixtures::WritePcx(six, {.bits = 8, .planes = 3}),
                           fixtures::WritePcx(red_blue, {.bits = 8, .planes = 3})})},
      {"raster", "p1.pbm", fixtures::FromText("P1\n# c\n3 2\n010\n1 0 1")},
      {"raster", "p2.pgm", fixtures::FromText("P2 4 1 15 0 7 15 16")},
      {"raster", "p3.ppm",
       fixtures::FromText("P3 3 2 255\n255 0 0 0 255 0 0 0 255\n255 255 255 0 0 0 255 255 0\n")},
      {"raster", "p4.pbm", Bytes{'P', '4', ' ', '3', ' ', '2', '\n', 0b01000000, 0b10100000}},
      {"raster", "p5-16.pgm",
       Bytes{'P', '5', ' ', '2', ' ', '1', ' ', '6', '5', '5', '3', '5', '\n', 0x80, 0, 1, 1}},
      {"raster", "p6.ppm", Bytes{'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 1, 2, 3}},
      {"raster", "small.wbmp", Bytes{0, 0, 3, 2, 0b01000000, 0b10100000}},
      {"raster", "rgba-rle.sgi", fixtures::WriteSgi(see_through, 4, 1, true)},
      {"raster", "rgb-16.rgb", fixtures::WriteSgi(six, 3, 2, false)},
      {"raster", "grey-rle-16.bw", fixtures::WriteSgi(grey_picture, 1, 2, true)},
      {"raster", "rgb-packbits.psd", fixtures::WritePsd(six, 3, 3, true)},
      {"raster", "rgba-raw.psd", fixtures::WritePsd(see_through, 3, 4, false)},
      {"raster", "grey-packbits.psd", fixtures::WritePsd(grey_picture, 1, 1, true)},
      {"raster", "indexed.psd", fixtures::WritePsd(six, 2, 1, true, six.pixels)},
      {"raster", "halo.cut", fixtures::SampleCut()},
      {"raster", "animator.cel", fixtures::SampleCel()},
  };
  seeds.push_back({"thumbnail_cache", "one-record.dat", CacheFileSeed()});
  // The length field claims 4294967280 bytes, 16 short of 4 GiB, while the body really has 59.
  seeds.push_back({"thumbnail_cache", "four-gb-record.dat", CacheFileSeed(0xFFFFFFF0)});
  // Settings and scheme files: UTF-8 with CR LF, and GB18030 ("批处理" is C5 FA B4 A6 C0 ED).
  seeds.push_back({"ini_scheme", "settings.ini",
                   fixtures::FromText("[Batch]\r\nQuality=3\r\nDestDir=/tmp/out\r\n\r\n"
                                      "[BatRename]\r\nProjMode=1\r\n; note\r\n")});
  // C5 opens a two-byte UTF-8 sequence but FA cannot continue one, so reading this file depends on
  // the GB18030 route.
  seeds.push_back({"ini_scheme", "gb18030.ini",
                   Bytes{'[', 'Z', ']', '\n', 'N', '=', 0xC5, 0xFA, 0xB4, 0xA6, 0xC0, 0xED, '\n'}});
  seeds.push_back(
      {"ini_scheme", "scheme.qpbat",
       fixtures::FromText("1/Resize/1/t=1,Size=0,px=200/1\r\n0/Convert/2/t=2,Type=1\r\n")});
  // The rename journal: per record device, inode, size, time, old path, new path, each
  // ended by a NUL byte.
  Bytes journal;
  // Twelve fields make two records. A string_view does not include a closing NUL, so it is
  // appended by hand, after the last field as well.
  for (const std::string_view field :
       {"2049", "131", "5", "1700000000", "/p/a.jpg", "/p/0001.jpg", "2049", "132", "7",
        "1700000001", "/p/b.jpg", "/p/0002.jpg"}) {
    journal.insert(journal.end(), field.begin(), field.end());
    journal.push_back(0);
  }
  seeds.push_back({"rename_journal", "two-records.journal", journal});
  // The RAW reader's two answers: a 3 x 2 picture and a camera's identity.
  Bitmap three_by_two(3, 2);
  // Fills the nine bytes of each three-pixel row with 1 to 9 and then 10 to 18, so no two bytes of
  // the picture are equal.
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 9; ++i) three_by_two.row(y)[i] = std::uint8_t(9 * y + i + 1);
  seeds.push_back({"raw_reader_answer", "picture.bin", RawPictureAnswer(three_by_two)});
  seeds.push_back({"raw_reader_answer", "identity.bin",
                   RawIdentityAnswer({.width = 4, .height = 3, .iso_speed = 100,
                                      .shutter_seconds = 0.5f, .aperture = 2.8f,
                                      .focal_length_mm = 50, .maker = "Zelu", .model = "Test"})});
  return seeds;
}

// Compares in one direction: every generated seed must exist in the corpus with the same bytes,
// while additional files there go unnoticed. A change to a fixture writer therefore calls for
// rewriting the corpus.
TEST(FuzzCorpus, CommittedSeedsAreTheFixtures) {
  for (const Seed& seed : Seeds()) {
    Bytes committed;
    // EXPECT rather than ASSERT lets one run list all the stale seeds.
    EXPECT_TRUE(ReadWholeFile((kCorpus / seed.target / seed.name).string(), committed))
        << seed.name << ": run fuzz/make-seeds.sh";
    EXPECT_TRUE(committed == seed.bytes) << seed.name << ": run fuzz/make-seeds.sh";
  }
}

TEST(FuzzCorpus, EveryReaderSurvivesEverySeedAndEachPictureDecodes) {
  // A blank picture that plays the newly written one, which the EXIF carry-over takes along with
  // the source bytes.
  const Bitmap written(8, 6);
  int files = 0;
  // Walks all targets' folders together, so a seed also meets the readers of formats it was not
  // made for.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    Bytes bytes;
    // Stops the whole test on failure, since the checks below would say nothing about a file that
    // was not read.
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    for (const Reader& reader : kReaders) {
      // A fresh bitmap for each reader, otherwise a picture left by the previous one would spoil
      // the emptiness check.
      Bitmap out;
      const bool ok = reader.decode(bytes, out);
      // The contract for every reader: success comes with a picture, and failure leaves the bitmap
      // empty.
      EXPECT_EQ(ok, !out.empty());
      // Foreign bytes may be refused. A reader has to succeed just where the file's extension
      // names its format.
      if (reader.code == FileTypeOf(path)) {
        EXPECT_TRUE(ok) << path;
      }
    }
    // Runs on every file for the sanitizers' sake, but the result is demanded further down for the
    // exif corpus alone.
    const bool carried =
        !CarriedOverExifBlock(bytes, written, "Zelu", 1, ExifContainer::kJpegSegment).block.empty();
    // The folder directly above the file is taken as its target, so seeds must not be put into
    // deeper subfolders.
    const std::string corpus = entry.path().parent_path().filename().string();
    // The settings files' and the journal's own seeds read whole.
    const bool ini = IniFile().Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    RenameJournal journal;
    // The journal reader takes a path instead of bytes. A journal counts as whole when reading
    // succeeds and no damage is reported.
    const bool journal_read = ReadRenameJournal(path, journal) && journal.damage.empty();
    if (corpus == "ini_scheme") {
      EXPECT_TRUE(ini) << path;
    }
    if (corpus == "rename_journal") {
      EXPECT_TRUE(journal_read) << path;
      // An empty journal could pass the check above, so at least one rename must have been found.
      EXPECT_FALSE(journal.renamed.empty()) << path;
    }
    if (corpus == "exif") {
      EXPECT_TRUE(carried) << path;
    }
    // The other entries the fuzz targets reach: header-only reads and the small reads.
    JpegHeader header;
    // The header read gets all files too, and must accept those whose name says JPEG.
    const bool jpeg_header = ReadJpegHeader(bytes, header);
    if (FileTypeOf(path) == kTypeJpeg) {
      EXPECT_TRUE(jpeg_header) << path;
    }
    RawMetadata metadata;
    // ReadRawMetadata wants a path, so the bytes already in memory are handed to it through a
    // memory file.
    const bool raw_metadata = ReadThroughMemoryFile(
        bytes, [&](const std::string& raw_path) { return ReadRawMetadata(raw_path, metadata); });
    // An input kept from a crash ("crash-…") need only be survived.
    if (corpus == "raw" && !entry.path().filename().string().starts_with("crash-")) {
      EXPECT_TRUE(raw_metadata) << path;
    }
    Bitmap answered;
    RawIdentity identity;
    // Both answer readers get the same bytes. A seed holds either a picture or an identity, so one
    // acceptance is enough.
    const bool picture_answer = ReadRawPictureAnswer(bytes, answered) == RawReadStatus::kRead;
    const bool identity_answer = ReadRawIdentityAnswer(bytes, identity) == RawReadStatus::kRead;
    if (corpus == "raw_reader_answer") {
      EXPECT_TRUE(picture_answer || identity_answer) << path;
    }
    // Goes through the whole range of codes. The gap at 26 gives the not-a-picture row, and rows
    // without a shrinking reader are skipped.
    for (int code = 0; code <= kTypeJxl; ++code) {
      const ShrinkingReader shrunk = FormatOf(code).shrinking_reader;
      if (shrunk == nullptr) continue;
      JpegShrink shrink;
      // Asks for one eighth whatever size is offered, so the shrinking path is taken even for tiny
      // seeds.
      shrink.choose_eighths = [](UprightSize) { return 1; };
      Bitmap out;
      // Read first: the order in which a call's arguments are worked out is not fixed.
      const bool read = shrunk(bytes, shrink, out);
      // Shrinking readers keep the same contract as the full ones: true together with a picture,
      // false together with an empty bitmap.
      EXPECT_EQ(read, !out.empty()) << "type " << code;
    }
  }
  // Without a minimum count, an empty or incomplete corpus would let the loop pass without testing
  // much.
  EXPECT_GE(files, static_cast<int>(Seeds().size()));
}

// Places each seed where the cache expects its file, then looks up the key that CacheFileSeed
// wrote. Damaged seeds may miss, but must not return true without a picture.
TEST(FuzzCorpus, ThumbnailCacheSurvivesEverySeedAndReadsItsOwn) {
  const fs::path folder = fs::path(ZELU_TEST_OUTPUT_DIR) / "fuzz-corpus-cache";
  for (const fs::directory_entry& entry : fs::directory_iterator(kCorpus / "thumbnail_cache")) {
    SCOPED_TRACE(entry.path().string());
    // The folder is emptied for each seed: copy_file refuses to replace an existing file, and
    // anything left from the last round could affect the lookup.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The copy has to carry the cache's own file name, because the cache is given the folder
    // alone. It is in place before the cache is constructed.
    fs::copy_file(entry.path(), folder / ThumbnailCache::kFileName);
    ThumbnailCache cache(folder.string());
    Bitmap out;
    // Path, 1234, 5678 and 96 must agree with the record built in CacheFileSeed, or the intact
    // seed would miss.
    const bool found = cache.Lookup({"/fuzz/picture.jpg", 1234, 5678, 96}, out);
    EXPECT_EQ(found, !out.empty());
    if (entry.path().filename() == "one-record.dat") {
      ASSERT_TRUE(found);
      // The size is asserted before the pixel is read, so a wrong picture ends the test instead of
      // being read out of bounds.
      ASSERT_EQ(out.width(), 2);
      ASSERT_EQ(out.height(), 1);
      // Byte 3 starts the second pixel, the fourth of the values 10 to 60 in the seed.
      EXPECT_EQ(out.row(0)[3], 40);
    }
  }
}

// Not a check: writes the seed corpora when ZELU_WRITE_SEEDS names a folder.
TEST(FuzzCorpus, WriteSeeds) {
  const char* folder = std::getenv("ZELU_WRITE_SEEDS");
  // GTEST_SKIP leaves the test here, so an ordinary run writes nothing.
  if (folder == nullptr) GTEST_SKIP() << "set ZELU_WRITE_SEEDS=DIR to write the seed corpora";
  for (const Seed& seed : Seeds()) {
    // The layout is the one CommittedSeedsAreTheFixtures expects, one subfolder per target, so the
    // variable can name the corpus folder itself.
    const fs::path dir = fs::path(folder) / seed.target;
    fs::create_directories(dir);
    ASSERT_TRUE(WriteFileAtomically((dir / seed.name).string(), seed.bytes)) << seed.name;
  }
}

}  // namespace
}  // namespace zelu
