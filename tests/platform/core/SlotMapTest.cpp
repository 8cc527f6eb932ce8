#include "platform/core/SlotMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lamplight {
namespace {

using Id = SlotId<struct TestTag>;
using Map = SlotMap<Id, std::unique_ptr<int>>;

TEST(SlotMap, RemovedIdGoesStaleAndNeverReachesTheSlotsNextEntry) {
  Map map;
  const Id first = map.insert(std::make_unique<int>(1));
  const Id second = map.insert(std::make_unique<int>(2));
  EXPECT_FALSE(map.find(Id{}));  // the empty id names nothing, even with slot 0 live

  std::optional<std::unique_ptr<int>> removed = map.remove(first);
  ASSERT_TRUE(removed);
  EXPECT_EQ(**removed, 1);  // handed back, so the caller can release what it holds
  EXPECT_FALSE(map.find(first));
  EXPECT_FALSE(map.remove(first));  // a second remove is a no-op
  EXPECT_EQ(map.size(), 1u);

  const Id reused = map.insert(std::make_unique<int>(3));
  EXPECT_EQ(reused.index, first.index);
  EXPECT_NE(reused, first);
  EXPECT_FALSE(map.find(first));
  EXPECT_FALSE(map.remove(first));  // nor does the stale id remove the newcomer
  ASSERT_TRUE(map.find(reused));
  EXPECT_EQ(**map.find(reused), 3);
  EXPECT_EQ(**map.find(second), 2);
  EXPECT_EQ(map.size(), 2u);
}

// A narrow generation wraps in a few hundred reuses; the full width wraps the same way.
TEST(SlotMap, GenerationWrapsPastItsMaximumToOneNeverZero) {
  using SmallId = SlotId<struct SmallTag, uint8_t>;
  SlotMap<SmallId, int> map;
  SmallId previous = map.insert(0);
  EXPECT_EQ(previous.generation, 1);
  for (int round = 1; round < 600; ++round) {
    map.remove(previous);
    const SmallId next = map.insert(round);
    ASSERT_EQ(next.index, previous.index);
    ASSERT_TRUE(next) << "round " << round;
    ASSERT_EQ(next.generation, previous.generation == 255 ? 1 : previous.generation + 1);
    ASSERT_FALSE(map.find(previous)) << "round " << round;
    ASSERT_FALSE(map.find(SmallId{next.index, 0}));
    previous = next;
  }
}

TEST(SlotMap, ForEachVisitsLiveEntriesInSlotOrderAndMayRemoveThem) {
  Map map;
  std::vector<Id> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(map.insert(std::make_unique<int>(i)));
  map.remove(ids[1]);

  std::vector<int> seen;
  map.forEach([&](Id id, std::unique_ptr<int>& value) {
    seen.push_back(*value);
    if (*value % 2 == 0) map.remove(id);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.contains(ids[3]));
}

}  // namespace
}  // namespace lamplight
