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

// A question put on screen from another thread, as a worker does, and answered later.
class HostCallsTest : public ::testing::Test {
 protected:
  void AskInBackground() {
    std::future<void> on_screen = host_.on_screen.get_future();
    asking_ =
        std::thread([this] { calls_.Exclusive([](RunHost& h) { h.AskOverwrite("a.jpg"); }); });
    on_screen.wait();
  }
  void Answer() {
    host_.answered.set_value(kSkip);
    asking_.join();
  }

  QuestionOnScreenHost host_;
  HostCalls calls_{host_};
  std::thread asking_;
};

TEST_F(HostCallsTest, AStopIsSeenWhileAQuestionIsOnScreen) {
  AskInBackground();
  EXPECT_FALSE(calls_.StopRequested());
  host_.stop = true;
  EXPECT_TRUE(calls_.StopRequested());
  Answer();
  EXPECT_TRUE(calls_.StopRequested());
}

// Calls made while the host is busy are made later, in the order they were made.
TEST_F(HostCallsTest, CallsPostedWhileBusyFollowInOrder) {
  AskInBackground();
  calls_.Post([](RunHost& h) { h.SetCurrentFile("b.jpg"); });
  calls_.Progress(40);
  calls_.Progress(30);  // behind: dropped
  calls_.Post([](RunHost& h) { h.SetCurrentFile("c.jpg"); });
  EXPECT_TRUE(host_.files.empty());
  Answer();
  EXPECT_EQ(host_.files, (std::vector<std::string>{"b.jpg", "c.jpg"}));
  EXPECT_EQ(host_.progress, std::vector<int>{40});
}

}  // namespace
}  // namespace zelu
