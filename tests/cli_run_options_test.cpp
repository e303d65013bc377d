// The options of `zelu-batch run` end to end: each row runs the program on a fresh set of
// pictures and checks its exit status, its summary line and the files it leaves, read
// back with ImageMagick's identify and exiftool.
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "camera_exif_fixture.h"
#include "engine/core/bitmap.h"
#include "engine/core/file_functions.h"
#include "operation_fixtures.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// What a row expects of one file below the run's folder. property is an identify format,
// or "Make" (the EXIF maker exiftool reads, empty without EXIF), "mtime" ("kept": the
// sources' time; "new"), "exists" ("no") or "bytes" (value: a file with the same bytes).
struct FileCheck {
  std::string path;
  std::string property;
  std::string value;
};

struct Row {
  const char* name;
  std::string arguments;
  std::vector<std::string> existing;  // made first: a 10 x 10 PNG each
  int status;
  std::string summary;
  std::vector<FileCheck> files;
  std::string said_once = {};  // the output holds it exactly once; DIR is the run's folder
  std::string settings = {};   // Zelu2.ini
  std::string reference = {};  // arguments of a run made first, for "bytes"
};

// Every source carries this modification time.
const fs::file_time_type kSourceTime = fs::file_time_type::clock::now() - std::chrono::hours(2400);

// The pictures every row starts from; the folders keep the rows apart.
void WriteSources(const test::ScratchFolder& dir) {
  for (const char* folder : {"src/sub", "cam", "photo", "edge"})
    fs::create_directories(dir.File(folder));
  test::WriteTestPng(dir.File("src/a.png"), 64, 48, 1);
  test::WriteTestPng(dir.File("src/b.png"), 40, 20, 2);
  test::WriteTestPng(dir.File("src/c.png"), 30, 30, 3);
  test::WriteTestPng(dir.File("src/sub/s.png"), 24, 16, 4);
  test::WriteJpegWithExif(
      dir.File("cam/cam.jpg"), 64, 48,
      test::ExifBlockBuilder().Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "ZeluCam").Save());
  // Detail in every pixel, so that a picture read smaller comes out otherwise.
  test::WriteFile(dir.File("photo/noise.jpg"),
                  fixtures::WriteJpeg(64, 48, 3, test::CellNoiseSamples(64, 48, 1, 7)));
  // Black on the left half, white on the right.
  Bitmap edge(4, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 4; ++c) edge.row(y)[4 * x + c] = x < 2 && c < 3 ? 0 : 255;
  test::WriteRgbaPng(dir.File("edge/edge.png"), edge);
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), kSourceTime);
}

test::ShellResult RunIn(const test::ScratchFolder& dir, const std::string& arguments) {
  return test::RunShell("cd '" + dir.path().string() + "' && " + ZELU_CLI_PATH +
                        " run -q --settings settings " + arguments + " </dev/null 2>&1");
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string PropertyOf(const test::ScratchFolder& dir, const FileCheck& check) {
  const std::string path = dir.File(check.path);
  if (check.property == "exists") return fs::exists(path) ? "yes" : "no";
  if (check.property == "mtime") return fs::last_write_time(path) == kSourceTime ? "kept" : "new";
  if (check.property == "bytes")
    return test::ReadBytes(path) == test::ReadBytes(dir.File(check.value)) ? check.value
                                                                           : "other bytes";
  if (check.property == "Make")
    return Trimmed(test::RunShell("exiftool -s3 -Make '" + path + "'").output);
  return test::RunShell("identify -format '" + check.property + "' '" + path + "' 2>&1").output;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(CliRunOptions, ExitStatusSummaryAndFiles) {
  const std::string half = "-c t=1,Size=1,px=50 ";
  const std::string size = "%wx%h";
  const std::vector<std::string> taken = {"out/a.png", "out/b.png"};
  // JPEG quality 85 for level 3, the default, and 50 for level 0.
  const std::string jpeg = "%m %wx%h %Q";
  // Halving 4 x 4 to 2 x 2: the fast resize stretches sizes below 3 by the nearest pixel
  // (black and white stay), the quality one blends the black with its white neighbour.
  const std::string nearest = "%wx%h %[fx:p{0,0}.r == 0 && p{1,0}.r == 1]";
  const Row rows[] = {
      {"ask without a terminal skips",
       half + "-o out --overwrite ask src",
       taken,
       0,
       "pictures: 3, saved: 1, skipped: 2, failed: 0",
       {{"out/a.png", size, "10x10"}, {"out/b.png", size, "10x10"}, {"out/c.png", size, "15x15"}},
       "there is no terminal to ask on"},
      // Nothing done at all, for want of a terminal: not what was meant.
      {"ask without a terminal skips everything",
       half + "-o out --overwrite ask src",
       {"out/a.png", "out/b.png", "out/c.png"},
       1,
       "pictures: 3, saved: 0, skipped: 3, failed: 0",
       {{"out/c.png", size, "10x10"}},
       "pass --overwrite overwrite, serial or skip"},
      {"skip everything by choice",
       half + "-o out --overwrite skip src",
       {"out/a.png", "out/b.png", "out/c.png"},
       0,
       "pictures: 3, saved: 0, skipped: 3, failed: 0",
       {{"out/c.png", size, "10x10"}}},
      {"overwrite",
       half + "-o out --overwrite overwrite src",
       taken,
       0,
       "pictures: 3, saved: 3, skipped: 0, failed: 0",
       {{"out/a.png", size, "32x24"}, {"out/b.png", size, "20x10"}, {"out/c.png", size, "15x15"}}},
      {"skip",
       half + "-o out --overwrite skip src",
       taken,
       0,
       "pictures: 3, saved: 1, skipped: 2, failed: 0",
       {{"out/a.png", size, "10x10"}, {"out/b.png", size, "10x10"}, {"out/c.png", size, "15x15"}}},
      {"serial",
       half + "-o out --overwrite serial src",
       taken,
       0,
       "pictures: 3, saved: 3, skipped: 0, failed: 0",
       {{"out/a.png", size, "10x10"},
        {"out/a_1.png", size, "32x24"},
        {"out/b_1.png", size, "20x10"},
        {"out/c.png", size, "15x15"}}},
      {"jpeg",
       half + "-o out --jpeg src/a.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/a.jpg", jpeg, "JPEG 32x24 85"}, {"out/a.png", "exists", "no"}}},
      {"quality",
       half + "-o out --jpeg --quality 0 src/a.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/a.jpg", jpeg, "JPEG 32x24 50"}}},
      {"exif over settings without",
       half + "-o out --exif cam/cam.jpg",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/cam.jpg", "Make", "ZeluCam"}},
       "",
       "[Batch]\nSaveExif=0\n"},
      {"no exif",
       half + "-o out --no-exif cam/cam.jpg",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/cam.jpg", "Make", ""}, {"out/cam.jpg", size, "32x24"}}},
      {"keep time over settings without",
       half + "-o out --keep-time src/a.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/a.png", "mtime", "kept"}},
       "",
       "[Batch]\nKeepUpdTime=0\n"},
      {"no keep time",
       half + "-o out --no-keep-time src/a.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/a.png", "mtime", "new"}}},
      // The same file as a run whose first command does not shrink, so reads at full size.
      {"exact",
       "-c t=1,Size=1,px=25 -o out --exact photo/noise.jpg",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/noise.jpg", "bytes", "ref/noise.jpg"}, {"out/noise.jpg", size, "16x12"}},
       "",
       "",
       "-c t=2,Type=1 -c t=1,Size=1,px=25 -o ref photo/noise.jpg"},
      {"recursive keeps the subfolders",
       half + "-r -o out src",
       {},
       0,
       "pictures: 4, saved: 4, skipped: 0, failed: 0",
       {{"out/a.png", size, "32x24"}, {"out/sub/s.png", size, "12x8"}}},
      {"a file where a subfolder goes fails that picture",
       half + "-r -o out src",
       {"out/sub"},
       1,
       "pictures: 4, saved: 3, skipped: 0, failed: 1",
       {{"out/a.png", size, "32x24"}, {"out/sub", size, "10x10"}},
       "failed: DIR/src/sub/s.png: "},
      {"resize fast",
       half + "-o out --resize fast edge/edge.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/edge.png", nearest, "2x2 1"}}},
      {"resize quality",
       half + "-o out --resize quality edge/edge.png",
       {},
       0,
       "pictures: 1, saved: 1, skipped: 0, failed: 0",
       {{"out/edge.png", nearest, "2x2 0"}}},
      {"a command that saves nothing",
       "-c t=1,Size=1,px=0 -o out src/a.png",
       {},
       1,
       "pictures: 1, saved: 0, skipped: 0, failed: 0, not saved: 1",
       {{"out/a.png", "exists", "no"}},
       "not saved: DIR/src/a.png: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::ScratchFolder dir;
    WriteSources(dir);
    fs::create_directories(dir.File("settings"));
    if (!row.settings.empty()) test::WriteBytes(dir.File("settings/Zelu2.ini"), row.settings);
    for (const std::string& path : row.existing) {
      fs::create_directories(fs::path(dir.File(path)).parent_path());
      test::WriteTestPng(dir.File(path), 10, 10);
    }
    if (!row.reference.empty()) ASSERT_EQ(RunIn(dir, row.reference).status, 0);

    const test::ShellResult result = RunIn(dir, row.arguments);
    EXPECT_EQ(result.status, row.status) << result.output;
    EXPECT_EQ(Occurrences(result.output, row.summary + "\n"), 1u) << result.output;
    if (!row.said_once.empty())
      EXPECT_EQ(Occurrences(result.output, ReplaceAll(row.said_once, "DIR", dir.path().string())),
                1u)
          << result.output;
    for (const FileCheck& check : row.files)
      EXPECT_EQ(PropertyOf(dir, check), check.value) << check.path << " " << check.property;
  }
}

}  // namespace
}  // namespace zelu
