#include "game/autopilot/Detour.h"

#include "platform/nav/NavFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace lamplight {
namespace {

using test::flatDistance;

constexpr float kClearance = 0.85f;

// A corridor along x, `width` metres between its walls, walked from one end to the other.
NavMesh corridor(float width) {
  NavGeometry geometry = test::floorOf(20, width + 2);
  for (const float side : {-1.0f, 1.0f}) test::addBlock(geometry, {0, side * (width / 2 + 0.2f)}, {10, 0.2f}, 3.0f);
  return test::buildOrFail(geometry);
}

// How near the way comes to `person`, sampled every few centimetres.
float closestPass(const std::vector<glm::vec3>& corners, const glm::vec3& person) {
  float closest = 1e9f;
  for (size_t k = 0; k + 1 < corners.size(); ++k)
    for (float t = 0.0f; t <= 1.0f; t += 0.02f)
      closest = std::min(closest, flatDistance(glm::mix(corners[k], corners[k + 1], t), person));
  return closest;
}

TEST(Detour, BendsRoundPeopleWhereTheFloorLeavesRoom) {
  struct Case {
    const char* name;
    float width;
    std::vector<glm::vec3> standing;
    bool blocked;
    std::vector<glm::vec3> passedClear;  // the way keeps the clearance from these
  };
  const glm::vec3 from{-8, 0, 0}, to{8, 0, 0};
  const Case cases[] = {
      {"NoOne", 3.6f, {}, false, {}},
      {"OneInTheMiddle", 3.6f, {{0, 0, 0}}, false, {{0, 0, 0}}},
      {"OneOffToASide", 3.6f, {{0, 0, 0.6f}}, false, {{0, 0, 0.6f}}},
      {"TwoStaggered", 3.6f, {{-3, 0, 0.5f}, {3, 0, -0.5f}}, false, {{-3, 0, 0.5f}, {3, 0, -0.5f}}},
      {"OneInANarrowCorridor", 1.6f, {{0, 0, 0}}, true, {}},
      // Standing at the goal or just behind the start, he is not in the way.
      {"OneAtTheGoal", 3.6f, {{7.6f, 0, 0}}, false, {}},
      {"OneBehindTheStart", 3.6f, {{-8.5f, 0, 0}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NavMesh mesh = corridor(c.width);
    const Detour way = detourAround(mesh, from, to, c.standing, kClearance);
    ASSERT_TRUE(way.found());
    EXPECT_TRUE(way.complete);
    EXPECT_EQ(way.blocked, c.blocked);
    EXPECT_LT(flatDistance(way.corners.back(), to), 0.1f);
    for (const glm::vec3& person : c.passedClear) EXPECT_GE(closestPass(way.corners, person), kClearance - 0.05f);
    // Bending round someone costs a little, never a long way round.
    EXPECT_LT(way.length, mesh.findPath(from, to).length() + 2.5f);
  }
}

}  // namespace
}  // namespace lamplight
