#include "platform/ads_sdk/AdNotifications.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Reports posted from many threads at once all reach the main thread, each thread's in
// the order it posted them, and only when the frame empties the queue.
TEST(AdNotifications, ReportsFromManyThreadsRunOnTheMainThreadInPostOrder) {
  Engine engine;
  auto& queue = engine.service<AdNotifications>();
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::vector<int>> seen(kThreads);
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.post([&, t, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          seen[t].push_back(i);
        });
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(queue.pending(), size_t(kThreads * kEach));
  for (auto& list : seen) EXPECT_TRUE(list.empty());

  engine.frame(kFrame);
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(queue.pending(), 0u);
  for (auto& list : seen) {
    ASSERT_EQ(list.size(), size_t(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(list[i], i);
  }
}

// A report that posts another does not run it in the same emptying: a chain of
// reports advances one step a frame, so none runs inside the call that caused it.
TEST(AdNotifications, AReportPostedWhileEmptyingWaitsForTheNextFrame) {
  Engine engine;
  auto& queue = engine.service<AdNotifications>();
  int steps = 0;
  queue.post([&] {
    ++steps;
    queue.post([&] { ++steps; });
  });
  engine.frame(kFrame);
  EXPECT_EQ(steps, 1);
  engine.frame(kFrame);
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace lamplight
