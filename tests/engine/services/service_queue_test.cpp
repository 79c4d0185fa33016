#include "engine/services/service_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/engine_fixture.h"

namespace {

using engine::ServiceQueue;

class ServiceQueueTest : public testing_support::EngineTest {};

TEST_F(ServiceQueueTest, TasksRunOnALaterFrameAfterTheirDelayInOrder) {
  std::vector<std::string> ran;
  ServiceQueue::Post([&] { ran.push_back("b"); }, 0.05);
  ServiceQueue::Post([&] { ran.push_back("a"); });
  ServiceQueue::Post([&] {
    ran.push_back("c");
    ServiceQueue::Post([&] { ran.push_back("posted inside"); });
  });
  EXPECT_TRUE(ran.empty());
  Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "posted inside"}));
  Step(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "posted inside", "b"}));
}

TEST_F(ServiceQueueTest, TasksPostedFromAnotherThreadRunOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  bool onMain = false;
  std::thread([&] { ServiceQueue::Post([&] { onMain = std::this_thread::get_id() == mainThread; }); }).join();
  Step(1);
  EXPECT_TRUE(onMain);
}

TEST_F(ServiceQueueTest, AThrowingTaskIsLoggedAndTheOthersRun) {
  testing_support::LogCapture capture;
  bool after = false;
  ServiceQueue::Post([] { throw std::runtime_error("boom"); });
  ServiceQueue::Post([&] { after = true; });
  Step(1);
  EXPECT_TRUE(after);
  EXPECT_TRUE(capture.Contains("boom"));
}

}  // namespace
