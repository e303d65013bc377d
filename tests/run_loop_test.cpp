#include "engine/batch/run_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/core/file_functions.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/picture_writer.h"
#include "engine/operations/standard_operations.h"
#include "recording_host.h"
#include "scoped_pixel_limit.h"
#include "test_operations.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// Test executors: code 1 marks the picture (first byte + 1) and finishes; code 4 fails
// with a bad value; code 3 fails with another error; code 9 asks the run to stop.
OperationRegistry TestRegistry(int* calls = nullptr) {
  OperationRegistry registry;
  test::AddTestOperation(
      registry, 1,
      [calls](ExecutorContext& context, const OperationCommand&) {
        if (calls) ++*calls;
        context.bitmap().row(0)[0] += 1;
        context.Finish();
      },
      "当前正在进行：自定义批量压缩");
  test::AddTestOperation(
      registry, 4,
      [](ExecutorContext&, const OperationCommand& command) {
        ToInt(command.Value("Pos"));
      },
      "", {}, "the text could not be added");
  test::AddTestOperation(registry, 3, [](ExecutorContext&, const OperationCommand&) {
    throw std::runtime_error("broken");
  });
  return registry;
}

BatchInfo IntoFolder(const std::string& folder) {
  BatchInfo info;
  info.save_to_type = SaveTo::kDestinationFolder;
  info.save_to = folder;
  return info;
}

std::string NumberedName(std::string stem, int number, const char* extension) {
  stem += std::to_string(number);
  stem += extension;
  return stem;
}

int FirstByte(const std::string& path) {
  Bitmap bitmap;
  EXPECT_TRUE(LoadPicture(bitmap, path, 1)) << path;
  return bitmap.empty() ? -1 : bitmap.row(0)[0];
}

TEST(RunProgress, FourPicturesTwoCommands) {
  std::vector<int> values;
  for (int p = 0; p < 4; ++p)
    for (int i = -1; i < 2; ++i) values.push_back(RunProgress(p, i, 4, 2));
  EXPECT_EQ(values, (std::vector<int>{0, 0, 12, 25, 25, 38, 50, 50, 62, 75, 75, 88}));
}

TEST(RunLoop, ShowsProgressLabelsAndSavesAfterTheLastCommand) {
  test::ScratchFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 4; ++i) {
    files.push_back(dir.File(NumberedName("p", i, ".png")));
    test::WriteTestPng(files.back(), 5, 4, i * 10);
  }
  fs::create_directory(dir.File("out"));
  test::RecordingHost host;
  int calls = 0;
  const RunSummary summary =
      RunBatch(files, {"t=1", "t=1"}, IntoFolder(dir.File("out")), host, TestRegistry(&calls));
  EXPECT_EQ(host.progress, (std::vector<int>{0, 0, 12, 25, 25, 38, 50, 50, 62, 75, 75, 88}));
  EXPECT_EQ(host.started, (std::vector<std::string>{"2/4"}));
  EXPECT_EQ(host.finished, 1);
  EXPECT_EQ(host.files, files);
  EXPECT_EQ(host.actions.front(), "当前正在进行：批量处理");
  EXPECT_EQ(host.actions.back(), "当前正在进行：自定义批量压缩");
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(summary.saved, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(FirstByte(dir.File(NumberedName("out/p", i, ".png"))), i * 10 + 2);
}

TEST(RunLoop, StopDuringTheFirstCommandSavesNothing) {
  test::ScratchFolder dir;
  const std::string a = dir.File("a.png"), b = dir.File("b.png");
  test::WriteTestPng(a, 3, 3);
  test::WriteTestPng(b, 3, 3);
  fs::create_directory(dir.File("out"));
  test::RecordingHost host;
  OperationRegistry registry = TestRegistry();
  int second_calls = 0;
  test::AddTestOperation(registry, 9, [&host](ExecutorContext&, const OperationCommand&) {
    host.stop = true;  // the stop button pressed while this command runs
  });
  test::AddTestOperation(
      registry, 2, [&second_calls](ExecutorContext& context, const OperationCommand&) {
        ++second_calls;
        context.Finish();
      });
  const RunSummary summary =
      RunBatch({a, b}, {"t=9", "t=2"}, IntoFolder(dir.File("out")), host, registry);
  EXPECT_EQ(second_calls, 0);
  EXPECT_TRUE(summary.stopped);
  EXPECT_EQ(summary.saved, 0);
  EXPECT_EQ(summary.not_reached, 1);
  EXPECT_TRUE(fs::is_empty(dir.File("out")));
  EXPECT_EQ(host.finished, 1);
}

TEST(RunLoop, LoadFailuresAndSwallowedErrors) {
  test::ScratchFolder dir;
  const std::string good = dir.File("good.png"), bad = dir.File("bad.jpg");
  test::WriteTestPng(good, 3, 3, 5);
  test::WriteBytes(bad, "not a picture");
  fs::create_directory(dir.File("out"));
  test::RecordingHost host;
  // The bad value of the text command is swallowed; the picture still gets saved.
  const RunSummary summary = RunBatch({bad, good}, {"t=4,Pos=x", "t=1"},
                                      IntoFolder(dir.File("out")), host, TestRegistry());
  EXPECT_EQ(summary.load_failed, 1);
  EXPECT_EQ(summary.results[0].outcome, PictureOutcome::kLoadFailed);
  EXPECT_NE(summary.results[0].reason.find("damaged"), std::string::npos);
  EXPECT_EQ(summary.saved, 1);
  EXPECT_TRUE(summary.error.empty());
  // The user hears of the swallowed error, naming the picture.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind(good + ": the text could not be added: ", 0), 0u);
  // A failed load shows only the picture's first progress value.
  EXPECT_EQ(host.progress, (std::vector<int>{0, 50, 50, 75}));
}

TEST(RunLoop, OtherExecutorErrorsFailTheirPictureOnly) {
  test::ScratchFolder dir;
  const std::string a = dir.File("a.png"), b = dir.File("b.png");
  test::WriteTestPng(a, 3, 3);
  test::WriteTestPng(b, 3, 3);
  test::RecordingHost host;
  int calls = 0;
  const RunSummary summary =
      RunBatch({a, b}, {"t=3", "t=1"}, IntoFolder(dir.path()), host, TestRegistry(&calls));
  // Each picture stops at the broken command; the run goes on to the next picture.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(summary.failed, 2);
  for (const PictureResult& result : summary.results) {
    EXPECT_EQ(result.outcome, PictureOutcome::kFailed);
    EXPECT_EQ(result.reason, "broken");
  }
  EXPECT_TRUE(summary.error.empty());
  EXPECT_FALSE(summary.stopped);
  EXPECT_EQ(host.finished, 1);

  // A non-numeric value read by an executor outside text and watermark is a bad command.
  OperationRegistry registry;
  test::AddTestOperation(registry, 2, [](ExecutorContext&, const OperationCommand& c) {
    ToInt(c.Value("Type"));
  });
  EXPECT_TRUE(
      RunBatch({a}, {"t=2,Type=x"}, IntoFolder(dir.path()), host, registry).malformed_command);
}

// A target beyond the pixel limit (or of no usable size) fails its picture before anything
// large is allocated; the other pictures go on.
TEST(RunLoop, OversizedTargetsFailTheirPictureOnly) {
  test::ScratchFolder dir;
  const std::string big = dir.File("big.png"), small = dir.File("small.png");
  test::WriteTestPng(big, 40, 40);
  test::WriteTestPng(small, 4, 4);
  const ScopedPixelLimit limit({.max_side = 1000, .max_pixels = 1'000'000});
  OperationRegistry registry;
  AddStandardOperations(registry);
  struct Case {
    const char* command;
    bool small_saved;  // 4 x 4 at 5000 % is 200 x 200, within the limit
    const char* reason;
  } const cases[] = {
      {"t=1,Size=1,px=5000", true, "2000 x 2000 is larger than the pixel limit"},
      {"t=1,Size=2,px=2147483647/1", false, "2147483647 x 1 is larger than the pixel limit"},
      {"t=1,Size=2,px=-10/-10", false, "-10 x -10 is no usable picture size"},
  };
  for (const Case& c : cases) {
    for (const ResizeMethod compress_func : {ResizeMethod::kFast, ResizeMethod::kHighQuality}) {
      const bool fast = compress_func == ResizeMethod::kFast;
      SCOPED_TRACE(std::string(c.command) + (fast ? " fast" : " quality"));
      const std::string out = dir.File(fast ? "out-fast" : "out-quality");
      fs::remove_all(out);
      fs::create_directory(out);
      BatchInfo info = IntoFolder(out);
      info.compress_func = compress_func;
      test::RecordingHost host;
      const RunSummary summary = RunBatch({big, small}, {c.command}, info, host, registry);
      EXPECT_TRUE(summary.error.empty()) << summary.error;
      EXPECT_EQ(summary.results[0].outcome, PictureOutcome::kFailed);
      EXPECT_EQ(summary.results[0].reason.rfind(c.reason, 0), 0u) << summary.results[0].reason;
      EXPECT_EQ(summary.results[1].outcome,
                c.small_saved ? PictureOutcome::kSaved : PictureOutcome::kFailed);
      EXPECT_EQ(fs::exists(out + "/big.png"), false);
      EXPECT_EQ(fs::exists(out + "/small.png"), c.small_saved);
    }
  }
}

// A first operation that may work on the file itself gets the picture read only when it
// asks for the bitmap: an undecodable file is saved by it, or fails when it asks.
TEST(RunLoop, DeferredReadHappensOnlyWhenTheBitmapIsAskedFor) {
  test::ScratchFolder dir;
  const std::string undecodable = dir.File("a.png");
  test::WriteBytes(undecodable, "not a picture, but bytes to pass on");
  fs::create_directory(dir.File("out"));
  for (const bool asks : {false, true}) {
    SCOPED_TRACE(asks ? "asks for the bitmap" : "works on the file");
    OperationRegistry registry;
    registry.Add({OperationCode{9}, "",
                  [asks](ExecutorContext& context, const OperationCommand&) {
                    if (asks) context.bitmap();
                    const std::optional<OutputFile> output = context.NameOutput(false);
                    if (output) context.SaveEncoded(*output, {1, 2, 3}, false);
                  },
                  {}, {}, true});
    test::RecordingHost host;
    const RunSummary summary = RunBatch({undecodable}, {"t=9"}, IntoFolder(dir.File("out")), host,
                                        registry, {.overwrite = {.policy = OverwritePolicy::kOverwrite}});
    EXPECT_EQ(summary.results[0].outcome,
              asks ? PictureOutcome::kLoadFailed : PictureOutcome::kSaved);
  }
  EXPECT_EQ(test::ReadBytes(dir.File("out/a.png")), "\x01\x02\x03");
}

TEST(RunLoop, UnknownCodesAndANonSavingLastCommand) {
  test::ScratchFolder dir;
  const std::string a = dir.File("a.png");
  test::WriteTestPng(a, 3, 3);
  fs::create_directory(dir.File("out"));
  test::RecordingHost host;
  int calls = 0;
  const RunSummary summary =
      RunBatch({a}, {"t=1", "", "t=77"}, IntoFolder(dir.File("out")), host, TestRegistry(&calls));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(summary.saved, 0);
  EXPECT_EQ(summary.not_saved, 1);
  EXPECT_EQ(summary.results[0].reason, "the commands saved nothing");
  EXPECT_TRUE(fs::is_empty(dir.File("out")));
  EXPECT_EQ(host.progress, (std::vector<int>{0, 0, 33, 67}));
}

TEST(RunLoop, ModificationTimeCarriedOrNot) {
  test::ScratchFolder dir;
  const std::string a = dir.File("a.png");
  test::WriteTestPng(a, 3, 3);
  const FileTime when =
      FileTime(std::chrono::seconds(1'500'000'000) + std::chrono::nanoseconds(250));
  ASSERT_TRUE(SetFileDate(a, when));
  for (const bool keep : {true, false}) {
    const std::string out = dir.File(keep ? "keep" : "fresh");
    fs::create_directory(out);
    BatchInfo info = IntoFolder(out);
    info.keep_update_time = keep;
    test::RecordingHost host;
    RunBatch({a}, {"t=1"}, info, host, TestRegistry());
    EXPECT_EQ(FileDate(out + "/a.png") == when, keep);
  }
}

TEST(RunLoop, ParallelRunMatchesSequentialRunOnNameClashes) {
  test::ScratchFolder dir;
  std::vector<std::string> files;
  for (const char* sub : {"d1", "d2", "d3"}) {
    fs::create_directory(dir.File(sub));
    for (const char* name : {"a", "b", "c"}) {
      files.push_back(dir.File(std::string(sub) + "/" + name + ".png"));
      test::WriteTestPng(files.back(), 6, 5, static_cast<int>(files.size()) * 3);
    }
  }
  std::stable_sort(files.begin(), files.end(), [](const std::string& x, const std::string& y) {
    return fs::path(x).filename() < fs::path(y).filename();  // a, a, a, b, b, b, ...
  });
  auto run = [&](int jobs) {
    const std::string out = dir.File(NumberedName("out", jobs, ""));
    fs::create_directory(out);
    BatchInfo info = IntoFolder(out);
    info.over_save_type = NameClash::kSerialNumber;
    test::RecordingHost host;
    const RunSummary summary =
        RunBatch(files, {"t=1"}, info, host, TestRegistry(), RunOptions{.jobs = jobs});
    EXPECT_EQ(summary.saved, 9);
    std::map<std::string, int> result;
    for (const auto& entry : fs::directory_iterator(out))
      result[entry.path().filename().string()] = FirstByte(entry.path().string());
    return result;
  };
  // d1/a, d1/b, ..., d3/c start with the bytes 3, 6, ..., 27 and code 1 adds one; the
  // clashing names count up in list order, d1 before d2 before d3.
  const std::map<std::string, int> expected = {{"a.png", 4},  {"a_1.png", 13}, {"a_2.png", 22},
                                               {"b.png", 7},  {"b_1.png", 16}, {"b_2.png", 25},
                                               {"c.png", 10}, {"c_1.png", 19}, {"c_2.png", 28}};
  const std::map<std::string, int> sequential = run(1);
  EXPECT_EQ(sequential, expected);
  EXPECT_EQ(run(2), sequential);
  EXPECT_EQ(run(4), sequential);
}

// a.png and a.jpg both come out as a.jpg: the later one takes a serial name, and a file
// the run wrote is never asked about nor replaced, whatever the overwrite answers say. A
// file that was there before the run is asked about as always.
TEST(RunLoop, ANameTheRunWroteTakesASerialNumber) {
  const struct {
    const char* name;
    OverwriteState overwrite;
    bool taken_before;  // out/a.jpg exists before the run
    std::deque<OverwriteAnswer> answers;
    std::size_t asked;
    int jobs;
  } cases[] = {
      {"asked about the old file only", {}, true, {kOverwrite}, 1, 1},
      {"overwrite all remembered", {.remembered = kOverwriteAll}, true, {}, 0, 2},
      {"overwrite policy", {.policy = OverwritePolicy::kOverwrite}, false, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder dir;
    const std::string png = dir.File("a.png"), jpg = dir.File("a.jpg");
    test::WriteTestPng(png, 6, 5);
    ASSERT_TRUE(WritePicture(Bitmap(8, 8), jpg, 90, "", {}));
    BatchInfo info = IntoFolder(dir.File("out"));
    info.save_to_jpeg = true;
    fs::create_directory(info.save_to);
    if (c.taken_before) ASSERT_TRUE(WritePicture(Bitmap(3, 3), dir.File("out/a.jpg"), 90, "", {}));
    test::RecordingHost host;
    host.answers = c.answers;
    const RunSummary summary = RunBatch({png, jpg}, {"t=1"}, info, host, TestRegistry(),
                                        {.jobs = c.jobs, .overwrite = c.overwrite});
    EXPECT_EQ(summary.saved, 2);
    EXPECT_EQ(host.asked.size(), c.asked);
    Bitmap first, second;
    ASSERT_TRUE(LoadPicture(first, dir.File("out/a.jpg"), 1));
    ASSERT_TRUE(LoadPicture(second, dir.File("out/a_1.jpg"), 1));
    EXPECT_EQ(first.width(), 6);
    EXPECT_EQ(second.width(), 8);
  }
}

TEST(RunLoop, NameClashesSettledByAnAnswerForAllAreCountedPerAnswer) {
  const struct {
    OverwriteAnswer remembered;
    std::vector<OverwriteAnswer> answers;
    int saved, skipped, overwritten_by_all, skipped_by_all, serial_by_all;
    bool cancelled;
  } cases[] = {
      {kSkipAll, {}, 0, 4, 0, 4, 0, false},
      {kNoAnswer, {kSkip, kOverwriteAll}, 3, 1, 3, 0, 0, false},
      {kNoAnswer, {kSerial, kSerialAll}, 4, 0, 0, 0, 3, false},
      {kNoAnswer, {kOverwrite, kSkipAll}, 1, 3, 0, 3, 0, false},
      {kNoAnswer, {kOverwrite, kStopRun}, 1, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    for (const int jobs : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.answers.size() << " answers, jobs " << jobs);
      test::ScratchFolder dir;
      fs::create_directory(dir.File("out"));
      std::vector<std::string> files;
      for (int i = 0; i < 4; ++i) {
        files.push_back(dir.File(NumberedName("p", i, ".png")));
        test::WriteTestPng(files.back(), 3, 3);
        test::WriteTestPng(dir.File(NumberedName("out/p", i, ".png")), 3, 3);
      }
      test::RecordingHost host;
      host.answers.assign(c.answers.begin(), c.answers.end());
      RunOptions options{.jobs = jobs};
      options.overwrite.remembered = c.remembered;
      const RunSummary summary =
          RunBatch(files, {"t=1"}, IntoFolder(dir.File("out")), host, TestRegistry(), options);
      EXPECT_EQ(summary.saved, c.saved);
      EXPECT_EQ(summary.skipped, c.skipped);
      EXPECT_EQ(summary.overwritten_by_all, c.overwritten_by_all);
      EXPECT_EQ(summary.skipped_by_all, c.skipped_by_all);
      EXPECT_EQ(summary.serial_by_all, c.serial_by_all);
      EXPECT_EQ(summary.cancelled, c.cancelled);
      EXPECT_EQ(summary.not_saved, 0);
      EXPECT_EQ(summary.interrupted + summary.not_reached, 4 - c.saved - c.skipped);
    }
  }
}

// Tells a waiting command when the overwrite question has been answered.
class AnsweringHost : public test::RecordingHost {
 public:
  OverwriteAnswer AskOverwrite(const std::string& path) override {
    const OverwriteAnswer answer = RecordingHost::AskOverwrite(path);
    std::lock_guard lock(mutex);
    answered = true;
    changed.notify_all();
    return answer;
  }
  // Waits, at most five seconds, for the answer.
  bool AwaitAnswer() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(5), [this] { return answered; });
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool answered = false;
};

TEST(RunLoop, CancelCutsShortThePictureInWork) {
  test::ScratchFolder dir;
  const std::string first = dir.File("a.png"), second = dir.File("b.png");
  test::WriteTestPng(first, 3, 3);
  test::WriteTestPng(second, 3, 3);
  fs::create_directory(dir.File("out"));
  test::WriteTestPng(dir.File("out/a.png"), 3, 3);  // the first picture's name is taken
  AnsweringHost host;
  host.answers = {kStopRun};
  OperationRegistry registry;
  // The second picture is in work before the first one asks, and finishes its commands
  // only after the question.
  std::promise<void> second_started;
  const std::shared_future<void> started = second_started.get_future().share();
  test::AddTestOperation(registry, 93, [&](ExecutorContext& context, const OperationCommand&) {
    if (context.source_path() == second) {
      second_started.set_value();
      EXPECT_TRUE(host.AwaitAnswer());
    } else {
      EXPECT_EQ(started.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }
    context.Finish();
  });
  const RunSummary summary = RunBatch({first, second}, {"t=93"}, IntoFolder(dir.File("out")),
                                      host, registry, RunOptions{.jobs = 2});
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.saved, 0);
  EXPECT_EQ(summary.not_saved, 0);
  EXPECT_EQ(summary.interrupted, 2);
  EXPECT_FALSE(fs::exists(dir.File("out/b.png")));
}

// Names the files as they come and lets a test wait for a name.
class NamingHost : public test::RecordingHost {
 public:
  void SetCurrentFile(const std::string& path) override {
    std::lock_guard lock(mutex);
    RecordingHost::SetCurrentFile(path);
    named.notify_all();
  }
  // Waits, at most five seconds, until the files named so far satisfy done.
  bool AwaitNames(const std::function<bool(const std::vector<std::string>&)>& done) {
    std::unique_lock lock(mutex);
    return named.wait_for(lock, std::chrono::seconds(5), [&] { return done(files); });
  }

  std::mutex mutex;
  std::condition_variable named;
};

TEST(RunLoop, APictureThatEndsEarlyGivesWayToOneStillInWork) {
  test::ScratchFolder dir;
  const std::string slow = dir.File("slow.png"), fast = dir.File("fast.png");
  test::WriteTestPng(slow, 40, 40);
  test::WriteTestPng(fast, 3, 3);
  fs::create_directory(dir.File("out"));
  NamingHost host;
  OperationRegistry registry = TestRegistry();
  // The fast picture fails while the slow one is in work; the slow one goes on until the
  // host names it again after the failure (or five seconds have passed).
  test::AddTestOperation(registry, 92, [&](ExecutorContext& context, const OperationCommand&) {
    if (context.source_path() == fast) {
      ASSERT_TRUE(host.AwaitNames([&](const std::vector<std::string>& files) {
        return std::count(files.begin(), files.end(), slow) > 0;
      }));
      throw std::runtime_error("broken");
    }
    host.AwaitNames([&](const std::vector<std::string>& files) {
      const auto failed = std::find(files.begin(), files.end(), fast);
      return failed != files.end() && files.back() == slow;
    });
    context.Finish();
  });
  const RunSummary summary = RunBatch({slow, fast}, {"t=92"}, IntoFolder(dir.File("out")), host,
                                      registry, RunOptions{.jobs = 2});
  EXPECT_EQ(summary.saved, 1);
  EXPECT_EQ(summary.failed, 1);
  ASSERT_FALSE(host.files.empty());
  EXPECT_EQ(host.files.back(), slow);
}

TEST(RunBatch, AtMostOneWorkingBitmapPerJob) {
  test::ScratchFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) {
    files.push_back(dir.File(NumberedName("p", i, ".png")));
    test::WriteTestPng(files.back(), 6, 5, i);
  }
  for (const int jobs : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    std::mutex mutex;
    std::condition_variable work_started;
    std::set<const Bitmap*> bitmaps;
    int in_work = 0, most_in_work = 0;
    // A run that never has every job at work fails here instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    OperationRegistry registry;
    // Code 1 starts a picture's work, code 2 ends it. The first pictures wait for each
    // other, so that every job holds a picture at once whatever the scheduling.
    test::AddTestOperation(registry, 1, [&](ExecutorContext& context, const OperationCommand&) {
      std::unique_lock lock(mutex);
      bitmaps.insert(&context.bitmap());
      most_in_work = std::max(most_in_work, ++in_work);
      work_started.notify_all();
      EXPECT_TRUE(work_started.wait_until(lock, deadline, [&] { return most_in_work >= jobs; }));
    });
    test::AddTestOperation(registry, 2, [&](ExecutorContext&, const OperationCommand&) {
      std::this_thread::yield();
      std::lock_guard lock(mutex);
      --in_work;
    });
    test::RecordingHost host;
    RunBatch(files, {"t=1", "t=2"}, IntoFolder(dir.path().string()), host, registry,
             RunOptions{.jobs = jobs});
    EXPECT_EQ(most_in_work, jobs);
    EXPECT_EQ(bitmaps.size(), static_cast<std::size_t>(jobs));
  }
}

// An overwrite question that stays open until every other picture has been decoded, or
// until a time limit passes; every wait is bounded, so a run whose workers stand still
// behind the question fails the test instead of hanging it.
class QuestionWaitsForDecodes : public test::RecordingHost {
 public:
  explicit QuestionWaitsForDecodes(int others) : others_(others) {}

  OverwriteAnswer AskOverwrite(const std::string& path) override {
    std::unique_lock lock(mutex_);
    asking_ = true;
    changed_.notify_all();
    others_decoded_in_time =
        changed_.wait_for(lock, kLimit, [this] { return decoded_ == others_; });
    return RecordingHost::AskOverwrite(path);
  }

  // The other pictures decode only once the question is open.
  void WaitForTheQuestion() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kLimit, [this] { return asking_; });
  }
  void Decoded() {
    {
      std::lock_guard lock(mutex_);
      ++decoded_;
    }
    changed_.notify_all();
  }

  bool others_decoded_in_time = false;

 private:
  static constexpr std::chrono::seconds kLimit{20};
  const int others_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool asking_ = false;
  int decoded_ = 0;
};

TEST(RunLoop, WorkersGoOnDecodingWhileTheOverwriteQuestionIsOpen) {
  test::ScratchFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    files.push_back(dir.File(NumberedName("p", i, ".png")));
    test::WriteTestPng(files.back(), 6, 5, i);
  }
  fs::create_directory(dir.File("out"));
  test::WriteTestPng(dir.File("out/p0.png"), 2, 2);  // the first picture's name is taken
  const int others = static_cast<int>(files.size()) - 1;
  QuestionWaitsForDecodes host(others);
  host.answers = {kOverwrite};
  OperationRegistry registry;
  test::AddTestOperation(registry, 1, [&](ExecutorContext& context, const OperationCommand&) {
    const bool first = context.source_path() == files[0];
    if (!first) host.WaitForTheQuestion();
    context.bitmap();
    if (!first) host.Decoded();
    context.Finish();
  });
  BatchInfo info = IntoFolder(dir.File("out"));
  info.over_save_type = NameClash::kAsk;
  const RunSummary summary = RunBatch(files, {"t=1"}, info, host, registry, {.jobs = 2});
  EXPECT_TRUE(host.others_decoded_in_time);
  EXPECT_EQ(host.asked, (std::vector<std::string>{dir.File("out/p0.png")}));
  EXPECT_EQ(summary.saved, 6);
  // What was queued behind the question came after it, in order and going forward.
  EXPECT_TRUE(std::is_sorted(host.progress.begin(), host.progress.end()));
  EXPECT_EQ(std::set<std::string>(host.files.begin(), host.files.end()),
            std::set<std::string>(files.begin(), files.end()));
  EXPECT_EQ(host.finished, 1);
}

}  // namespace
}  // namespace zelu
