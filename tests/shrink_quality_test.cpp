// Reading a JPEG smaller before a shrinking resize must not cost visible quality, nor
// change anything else about the output.
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/formats/jpeg_codec.h"
#include "engine/formats/picture_loader.h"
#include "fixtures/image_writers.h"
#include "operation_fixtures.h"
#include "recording_host.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// The mean of every source pixel under each target pixel, weighted by covered area.
std::vector<double> AreaAverage(const Bitmap& source, int width, int height) {
  // Source pixels per target pixel, possibly fractional. The code reads three bytes per pixel, so
  // the source must be a 24-bit bitmap.
  const double sx = static_cast<double>(source.width()) / width;
  const double sy = static_cast<double>(source.height()) / height;
  // Horizontal pass into doubles, then vertical.
  std::vector<double> rows(static_cast<std::size_t>(source.height()) * width * 3, 0.0);
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* row = source.row(y);
    for (int x = 0; x < width; ++x) {
      const double left = x * sx, right = (x + 1) * sx;
      // Starts at the source pixel that contains the left edge. The check against the source width
      // guards the last target pixel, whose right edge may be rounded slightly past the end.
      for (int i = static_cast<int>(left); i < source.width() && i < right; ++i) {
        // The weight is the covered part of the source pixel divided by the span. Going from 5
        // pixels to 2 the span is 2.5: target 0 takes pixels 0, 1 and 2 with weights 0.4, 0.4 and
        // 0.2. The weights add up to 1, so brightness is kept.
        const double weight = (std::min<double>(i + 1, right) - std::max<double>(i, left)) / sx;
        for (int c = 0; c < 3; ++c)
          rows[(static_cast<std::size_t>(y) * width + x) * 3 + c] += weight * row[i * 3 + c];
      }
    }
  }
  std::vector<double> out(static_cast<std::size_t>(width) * height * 3, 0.0);
  for (int y = 0; y < height; ++y) {
    const double top = y * sy, bottom = (y + 1) * sy;
    // The same weighting down the columns, over rows that already have the target width. Averaging
    // in two passes gives the same result as weighting each source pixel by its covered area.
    for (int j = static_cast<int>(top); j < source.height() && j < bottom; ++j) {
      const double weight = (std::min<double>(j + 1, bottom) - std::max<double>(j, top)) / sy;
      for (int i = 0; i < width * 3; ++i)
        out[static_cast<std::size_t>(y) * width * 3 + i] +=
            weight * rows[static_cast<std::size_t>(j) * width * 3 + i];
    }
  }
  return out;
}

// Takes only width * 3 bytes of each row, which gives the same order as AreaAverage, so the two
// can be compared index by index.
std::vector<double> Samples(const Bitmap& bitmap) {
  std::vector<double> out;
  for (int y = 0; y < bitmap.height(); ++y)
    out.insert(out.end(), bitmap.row(y), bitmap.row(y) + bitmap.width() * 3);
  return out;
}

// Both lists must have the same length, as the loop runs over the first. A mean squared error of 1
// gives about 48.1 dB. Identical lists have an error of 0 and give infinity, which passes any
// lower bound.
double Psnr(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(a.size())));
}

// Every entry outside the thumbnail's directory as "directory tag: value".
std::vector<std::string> ExifEntries(const std::vector<std::uint8_t>& block) {
  std::vector<std::string> entries;
  ExifData* data = exif_data_new_from_data(block.data(), static_cast<unsigned int>(block.size()));
  if (data == nullptr) return entries;
  for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY}) {
    const ExifContent* content = data->ifd[ifd];
    for (unsigned int i = 0; i < content->count; ++i) {
      // Longer values are cut to fit the buffer, so entries are compared by at most their first
      // 255 characters.
      char value[256];
      exif_entry_get_value(content->entries[i], value, sizeof value);
      entries.push_back(std::to_string(ifd) + " " + std::to_string(content->entries[i]->tag) +
                        ": " + value);
    }
  }
  // libexif hands over a reference with the new data, and it is released only after the last entry
  // has been turned into a string.
  exif_data_unref(data);
  return entries;
}

// "Exact" here is the output of the run with shrinking switched off, not the area average that
// serves as the reference.
struct Outputs {
  Bitmap shrunk, exact;
  JpegHeader shrunk_header, exact_header;
};

// Runs the same commands with shrinking on and then off. The outputs keep the source's file name,
// so each run needs a folder of its own. The checks are EXPECT because GoogleTest's ASSERT macros
// work only in functions that return void.
Outputs RunBothWays(const std::string& source, const std::vector<std::string>& commands,
                    const test::ScratchFolder& folder) {
  Outputs outputs;
  for (const bool shrink : {true, false}) {
    const std::string out = folder.File(shrink ? "shrunk" : "exact");
    fs::create_directories(out);
    BatchInfo info = test::SaveInto(out);
    info.shrink_on_load = shrink;
    test::RecordingHost host;
    EXPECT_EQ(test::RunStandard({source}, commands, info, host).saved, 1);
    const std::string output = (fs::path(out) / fs::path(source).filename()).string();
    EXPECT_TRUE(LoadPicture(shrink ? outputs.shrunk : outputs.exact, output, 1));
    EXPECT_TRUE(
        ReadJpegHeaderFromFile(output, shrink ? outputs.shrunk_header : outputs.exact_header));
  }
  return outputs;
}

// Smooth shading with fine texture, as in a photograph.
fixtures::Bytes PhotoLikeSamples(int width, int height) {
  fixtures::Bytes samples(static_cast<std::size_t>(width) * height * 3);
  // A fixed seed makes the same picture on every run, so the measured decibels are repeatable.
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so the grain lies between -8 and 7.
      const int grain = static_cast<int>(state >> 28) - 8;
      const double shade = 60 * std::sin(x / 41.0) * std::cos(y / 57.0);
      // The first channel is a smooth wave, the second a ramp from 110 to 159 that restarts every
      // 200 pixels, and the third a weaker opposite wave with 9-pixel checks 24 levels apart. The
      // checks supply hard edges, where a coarser read would show first.
      const int base[3] = {static_cast<int>(120 + shade), static_cast<int>(110 + x % 200 / 4),
                           static_cast<int>(140 - shade / 2 + (x / 9 + y / 9) % 2 * 24)};
      for (int c = 0; c < 3; ++c)
        samples[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            static_cast<std::uint8_t>(std::clamp(base[c] + grain, 0, 255));
    }
  return samples;
}

// Within 0.5 dB of the full-size read against the exact downscale, or 40 dB against the
// full-size read's output.
void ExpectQualityKept(const std::string& source, const char* command) {
  test::ScratchFolder folder;
  const Outputs outputs = RunBothWays(source, {command}, folder);
  // Psnr needs lists of equal length, so a size mismatch has to end the check here.
  ASSERT_EQ(outputs.shrunk.width(), outputs.exact.width());
  ASSERT_EQ(outputs.shrunk.height(), outputs.exact.height());
  Bitmap full;
  ASSERT_TRUE(LoadPicture(full, source, 1));
  // The reference comes from the decoded JPEG, so losses already in the source do not count
  // against either output.
  const std::vector<double> reference =
      AreaAverage(full, outputs.exact.width(), outputs.exact.height());
  const double shrunk = Psnr(Samples(outputs.shrunk), reference);
  const double exact = Psnr(Samples(outputs.exact), reference);
  const double between = Psnr(Samples(outputs.shrunk), Samples(outputs.exact));
  std::printf(
      "%s: against the exact downscale %.2f dB shrunk, %.2f dB full read; %.2f dB "
      "between them\n",
      fs::path(source).filename().c_str(), shrunk, exact, between);
  // Either condition is enough. With 36.0 dB for the full read, a shrunk result of 35.6 passes at
  // once, while 35.2 passes only if the two outputs are within 40 dB of each other, a mean squared
  // error of about 6.5.
  EXPECT_TRUE(shrunk >= exact - 0.5 || between >= 40) << shrunk << " " << exact << " " << between;
}

TEST(ShrinkOnLoadQuality, PhotographLikePictures) {
  test::ScratchFolder folder;
  // Twice the first target is 1600 x 1200, which 1/2 of the source meets exactly. The second
  // target is 240 x 180: 1/4 leaves 500 x 375, enough for 480 x 360, but 1/8 would leave only 250
  // x 188.
  const struct {
    int width, height;
    const char* command;
  } cases[] = {
      {3200, 2400, "t=1,Size=0,px=800/0,SaveQty=95"},  // read at 1/2
      {2000, 1500, "t=1,Size=0,px=240/0,SaveQty=95"},  // read at 1/4
  };
  for (const auto& c : cases) {
    const std::string source = folder.File("photo" + std::to_string(c.width) + ".jpg");
    test::WriteFile(source,
                    fixtures::WriteJpeg(c.width, c.height, 3, PhotoLikeSamples(c.width, c.height),
                                        {.quality = 92}));
    ExpectQualityKept(source, c.command);
  }
}

TEST(ShrinkOnLoadQuality, WallpaperPhotographs) {
  const char* photos[] = {"/usr/share/backgrounds/Dragonfly_by_Bolly.jpg",
                          "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg"};
  // One installed photograph is enough for the test to count; it is skipped only when neither
  // exists.
  int found = 0;
  for (const char* photo : photos) {
    if (!fs::exists(photo)) continue;
    ++found;
    ExpectQualityKept(photo, "t=1,Size=0,px=800/0,SaveQty=95");
  }
  if (found == 0) GTEST_SKIP() << "the wallpaper photographs are not installed";
}

TEST(ShrinkOnLoadQuality, LaterCommandsAndExifAsWithTheFullRead) {
  test::ScratchFolder folder;
  const std::string source = folder.File("turned.jpg");
  // Stored on its side: orientation 6 stands it upright as 1200 x 1600.
  test::WriteFile(
      source,
      fixtures::WriteJpeg(1600, 1200, 3, PhotoLikeSamples(1600, 1200),
                          {.quality = 92,
                           .exif = fixtures::WriteExif(
                               {.orientation = 6, .pixel_width = 1600, .pixel_height = 1200})}));
  // The first resize goes to 300 x 400, so a half-size read of 600 x 800 is just enough. The
  // second command must take its 50 percent from the first one's result, whichever way the file
  // was read.
  const Outputs outputs = RunBothWays(
      source, {"t=1,Size=0,px=400/0,SaveQty=95", "t=1,Size=1,px=50,SaveQty=95"}, folder);
  EXPECT_EQ(outputs.exact.width(), 150);  // 300 x 400 upright, then half that
  EXPECT_EQ(outputs.exact.height(), 200);
  EXPECT_EQ(outputs.shrunk.width(), 150);
  EXPECT_EQ(outputs.shrunk.height(), 200);
  // The thumbnails differ as the pictures do; every entry is the same.
  const std::vector<std::string> entries = ExifEntries(outputs.exact_header.exif);
  // Directory 2 is the Exif one and tag 40962 the pixel width, which must give the final 150 and
  // not the stored 1600. Finding it also proves the list is not empty, so the comparison below
  // cannot pass on two empty lists.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "2 40962: 150"), entries.end());
  EXPECT_EQ(ExifEntries(outputs.shrunk_header.exif), entries);
  // 35 dB allows a mean squared error of about 20.6 between the two outputs.
  EXPECT_GE(Psnr(Samples(outputs.shrunk), Samples(outputs.exact)), 35);
}

}  // namespace
}  // namespace zelu
