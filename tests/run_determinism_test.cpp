// Parallel runs through the standard executors write the same files, names and bytes, as
// a run of one picture after the other, also when an earlier output replaces a later
// picture's source.
#include <gtest/gtest.h>
#include <limits.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/batch/run_loop.h"
#include "engine/core/command_text.h"
#include "engine/core/file_functions.h"
#include "engine/operations/standard_operations.h"
#include "engine/operations/watermark/watermark_command.h"
#include "operation_fixtures.h"
#include "recording_host.h"
#include "test_pictures.h"
#include "test_support.h"
#include "watermark_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

constexpr int kGateCode = 90;
constexpr int kGateTimeoutMs = 20'000;

// Code 90 holds the picture of an earlier list entry until its later partner's source has
// been read (closed after reading, as inotify sees it), so that the partner is surely in
// work from the old source when the earlier output replaces it. Off for one job, where
// the partner only starts after the earlier picture.
class ReadGate {
 public:
  ReadGate(const std::map<std::string, std::string>& later_of, bool on) {
    if (!on) return;
    for (const auto& [earlier, later] : later_of) {
      const int fd = ::inotify_init1(IN_CLOEXEC);
      EXPECT_GE(::inotify_add_watch(fd, later.c_str(), IN_CLOSE_NOWRITE), 0) << later;
      watches_[earlier] = fd;
    }
  }
  ~ReadGate() {
    for (const auto& [earlier, fd] : watches_) ::close(fd);
  }
  ReadGate(const ReadGate&) = delete;
  ReadGate& operator=(const ReadGate&) = delete;

  // A partner that is never read fails the test after a while instead of hanging it.
  void Pass(const std::string& source) const {
    const auto watch = watches_.find(source);
    if (watch == watches_.end()) return;
    pollfd read_seen{watch->second, POLLIN, 0};
    ASSERT_EQ(::poll(&read_seen, 1, kGateTimeoutMs), 1)
        << "the partner of " << source << " was not read";
    alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_GT(::read(watch->second, event, sizeof event), 0);
  }

 private:
  std::map<std::string, int> watches_;  // earlier source -> inotify watching the later one
};

// Every file below root by its path relative to root, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = test::ReadBytes(entry.path().string());
  return files;
}

// Names compared whole, bytes file by file (a difference would print pages of bytes).
void ExpectSameFiles(const std::map<std::string, std::string>& actual,
                     const std::map<std::string, std::string>& expected, int jobs) {
  std::vector<std::string> actual_names, expected_names;
  for (const auto& [name, bytes] : actual) actual_names.push_back(name);
  for (const auto& [name, bytes] : expected) expected_names.push_back(name);
  ASSERT_EQ(actual_names, expected_names) << jobs << " jobs";
  for (const auto& [name, bytes] : expected)
    EXPECT_TRUE(actual.at(name) == bytes) << name << " differs with " << jobs << " jobs";
}

struct Scenario {
  const char* name;
  bool beside_source;  // else into out/ with serial names on clashes
  ResizeMethod compress_func;
  std::vector<std::string> sources;  // below the run's folder, in list order
  std::vector<std::string> commands;
  std::map<std::string, std::string> replaced_later;  // earlier source -> later source
};

// The PNG of list entry index: sizes that differ, so that pictures take different times,
// all divisible by 8.
int PngWidth(int index) { return 64 + 24 * (index % 5); }
int PngHeight(int index) { return 48 + 8 * (index % 3); }

struct Outcome {
  std::map<std::string, std::string> files;
  std::map<std::string, int> loads;  // times each source was worked on, where code 90 runs
};

// The scenario's pictures written into an empty folder, run with jobs pictures in parallel.
Outcome RunScenario(const Scenario& scenario, int jobs, const test::ScratchFolder& dir) {
  std::vector<std::string> files;
  std::map<std::string, std::string> later_of;
  for (const std::string& source : scenario.sources) {
    const std::string path = dir.File(source);
    fs::create_directories(fs::path(path).parent_path());
    const int index = static_cast<int>(files.size());
    if (fs::path(path).filename() == "damaged.jpg")
      test::WriteBytes(path, "not a picture");
    else if (fs::path(path).extension() == ".jpg")
      test::WriteFile(path,
                      fixtures::WriteJpeg(40, 30, 3, test::CellNoiseSamples(40, 30, 3, index)));
    else
      test::WriteTestPng(path, PngWidth(index), PngHeight(index), index * 11);
    files.push_back(path);
  }
  for (const auto& [earlier, later] : scenario.replaced_later)
    later_of[dir.File(earlier)] = dir.File(later);
  test::WriteRgbaPng(dir.File("stamp.png"), testing::PictureOf32(9, 7, [](int x, int y) {
                       return testing::Bgra{20 * x, 30 * y, 200, 40 * x + 10 * y};
                     }));

  std::string scheme;
  for (const std::string& line : scenario.commands)
    scheme += ReplaceAll(line, "STAMP", dir.File("stamp.png")) + "\r\n";
  BatchInfo info;
  if (!scenario.beside_source) {
    info = test::SaveInto(dir.File("out"));
    info.over_save_type = NameClash::kSerialNumber;
    fs::create_directory(info.save_to);
  }
  info.compress_func = scenario.compress_func;
  test::RecordingHost host;
  const ReadGate gate(later_of, jobs > 1);
  OperationRegistry registry;
  AddStandardOperations(registry);
  // Code 90 also counts the times each picture is worked on; it runs before the read, so a
  // source that cannot be read counts too.
  std::mutex loads_mutex;
  Outcome outcome;
  registry.Add({static_cast<OperationCode>(kGateCode), "",
                [&](ExecutorContext& context, const OperationCommand&) {
                  {
                    std::lock_guard lock(loads_mutex);
                    ++outcome.loads[fs::relative(context.source_path(), dir.path()).string()];
                  }
                  gate.Pass(context.source_path());
                },
                {}, nullptr, /*defers_load=*/true});
  const RunSummary summary =
      RunBatch(files, SplitSchemeText(scheme), info, host, registry,
               RunOptions{.jobs = jobs, .overwrite = {.remembered = kOverwriteAll}});
  EXPECT_EQ(summary.saved, static_cast<int>(files.size())) << jobs << " jobs";
  EXPECT_TRUE(host.asked.empty());

  outcome.files = FilesBelow(dir.path());
  return outcome;
}

std::vector<std::string> ClashingNames() {
  std::vector<std::string> names;
  for (const char* folder : {"d1/", "d2/", "d3/"})
    for (const char* name : {"a.png", "b.png", "c.png"})
      names.push_back(folder + std::string(name));
  return names;
}

TEST(RunDeterminism, ParallelRunsWriteTheFilesOfASequentialRun) {
  const std::string text =
      "t=4,\"Word=<原文件名> <图像:宽度>\",Pos=8/6/4,SrcW=120,\"Font=DejaVu Sans/18/clRed\","
      "\"FontStyle=0/0/0/0/0/0/0/0/0/0\"";
  StampEffects effects;
  effects.rotate_on = true;
  effects.rotation = 20;
  effects.shadow_on = true;
  const std::string watermark = WriteWatermarkCommand({{"STAMP", 120, effects}, {150, 0, 4, 2}});
  const std::vector<std::string> edits = {"t=1,Size=1,px=75", text, watermark};
  const Scenario scenarios[] = {
      {"hermite", false, ResizeMethod::kHighQuality, ClashingNames(), edits, {}},
      {"fast", false, ResizeMethod::kFast, ClashingNames(), edits, {}},
      // a.png's output a.jpg replaces the later source a.jpg; damaged.png's output
      // replaces a source that could not be loaded.
      {"beside the source",
       true,
       ResizeMethod::kHighQuality,
       {"s/a.png", "s/a.jpg", "s/damaged.png", "s/damaged.jpg", "s/c.png"},
       {"t=" + std::to_string(kGateCode), "t=1,Size=1,px=50", text, "t=2,Type=1"},
       {{"s/a.png", "s/a.jpg"}, {"s/damaged.png", "s/damaged.jpg"}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    const test::ScratchFolder one;
    const Outcome sequential = RunScenario(scenario, 1, one);
    if (!scenario.beside_source) {
      std::set<std::string> outputs;
      for (const auto& [path, bytes] : sequential.files)
        if (path.starts_with("out/")) outputs.insert(path);
      EXPECT_EQ(outputs, (std::set<std::string>{"out/a.png", "out/a_1.png", "out/a_2.png",
                                                "out/b.png", "out/b_1.png", "out/b_2.png",
                                                "out/c.png", "out/c_1.png", "out/c_2.png"}));
    }
    // The later picture works on the earlier output: the PNG halved, then halved again,
    // not the file that was there first. Its own name holds the earlier output, which the
    // run wrote, so it takes the first serial name.
    for (const auto& [earlier, later] : scenario.replaced_later) {
      const auto at = std::find(scenario.sources.begin(), scenario.sources.end(), earlier);
      const int index = static_cast<int>(at - scenario.sources.begin());
      const test::JpegFileInfo kept = test::ReadJpegFileInfo(one.File(later));
      EXPECT_EQ(kept.width, PngWidth(index) / 2) << later;
      EXPECT_EQ(kept.height, PngHeight(index) / 2) << later;
      const std::string serial = ReplaceExtension(later, "_1.jpg");
      const test::JpegFileInfo output = test::ReadJpegFileInfo(one.File(serial));
      EXPECT_EQ(output.width, PngWidth(index) / 4) << serial;
      EXPECT_EQ(output.height, PngHeight(index) / 4) << serial;
    }
    for (const int jobs : {2, 4}) {
      const test::ScratchFolder many;
      const Outcome parallel = RunScenario(scenario, jobs, many);
      ExpectSameFiles(parallel.files, sequential.files, jobs);
      // Each later picture loaded its old source, then restarted from the new one.
      for (const auto& [earlier, later] : scenario.replaced_later)
        EXPECT_EQ(parallel.loads.at(later), 2) << later << ", " << jobs << " jobs";
    }
    for (const auto& [source, count] : sequential.loads) EXPECT_EQ(count, 1) << source;
  }
}

}  // namespace
}  // namespace zelu
