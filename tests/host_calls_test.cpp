#include "engine/batch/host_calls.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "recording_host.h"

namespace zelu {
namespace {

// A host whose overwrite question stays on screen until the test answers it.
class QuestionOnScreenHost : public test::RecordingHost {
 public:
  OverwriteAnswer AskOverwrite(const std::string&) override {
    on_screen.set_value();
    return answered.get_future().get();
  }
  std::promise<void> on_screen;
  std::promise<OverwriteAnswer> answered;
};

TEST(HostCalls, AStopIsSeenWhileAQuestionIsOnScreen) {
  QuestionOnScreenHost host;
  HostCalls calls(host);
  std::future<void> on_screen = host.on_screen.get_future();
  std::thread asking([&] { calls.Exclusive([](RunHost& h) { h.AskOverwrite("a.jpg"); }); });
  on_screen.wait();
  EXPECT_FALSE(calls.StopRequested());
  host.stop = true;
  EXPECT_TRUE(calls.StopRequested());
  host.answered.set_value(kSkip);
  asking.join();
  EXPECT_TRUE(calls.StopRequested());
}

// Calls made while the host is busy are made later, in the order they were made.
TEST(HostCalls, CallsPostedWhileBusyFollowInOrder) {
  QuestionOnScreenHost host;
  HostCalls calls(host);
  std::future<void> on_screen = host.on_screen.get_future();
  std::thread asking([&] { calls.Exclusive([](RunHost& h) { h.AskOverwrite("a.jpg"); }); });
  on_screen.wait();
  calls.Post([](RunHost& h) { h.SetCurrentFile("b.jpg"); });
  calls.Progress(40);
  calls.Progress(30);  // behind: dropped
  calls.Post([](RunHost& h) { h.SetCurrentFile("c.jpg"); });
  EXPECT_TRUE(host.files.empty());
  host.answered.set_value(kSkip);
  asking.join();
  EXPECT_EQ(host.files, (std::vector<std::string>{"b.jpg", "c.jpg"}));
  EXPECT_EQ(host.progress, std::vector<int>{40});
}

}  // namespace
}  // namespace zelu
