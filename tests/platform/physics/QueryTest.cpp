/*
 * Asks the physics service questions about a small fixed scene: rays, lines, swept spheres and
 * overlap spheres, with layer masks and trigger handling varied. SetUp builds the scene before
 * each test, and the expected distances follow from the box faces there. The later tests change
 * transforms, parents, layers or enabled flags and query again without a step in between, so they
 * hold the queries to the current state of the objects rather than that of the last step.
 */
#include "PhysicsFixture.h"

namespace lamplight {
namespace {

using test::PhysicsTest;

constexpr int kWalls = 8;
constexpr int kPlayer = 9;

class QueryTest : public PhysicsTest {
 protected:
  // Along the ray from (0, 1, 0) toward +z, the trigger Zone spans z 1.5 to 2.5 and the Wall z 4.5
  // to 5.5. The Pillar spans x 2.5 to 3.5, clear of that ray. Moving or resizing one of these
  // shifts the expected numbers throughout the tests below. Ground and Zone keep the default
  // layer, which the masks address as 0.
  void SetUp() override {
    ground();
    box("Wall", {0, 1, 5}, {4, 2, 1}).setLayer(kWalls);
    box("Zone", {0, 1, 2}, {4, 2, 1}, true);
    box("Pillar", {3, 1, 0}).setLayer(kPlayer);
  }
};

TEST_F(QueryTest, RaycastFindsTheClosestHitWithPointNormalAndDistance) {
  auto hit = physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Wall");
  // The hit's transform is that of the object struck, so this is the wall's centre and not the
  // point of contact.
  EXPECT_EQ(hit->transform().position(), glm::vec3(0, 1, 5));
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(QueryTest, RaycastHonoursMasksTriggersAndDistance) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float distance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
  };
  // The near face of the wall is 4.5 away, so a limit of 4.4 finds nothing and 4.6 does. The case
  // with direction (0, 0, 7) shows that the limit counts world units: its length of 7 must not
  // stretch the reach or shrink the distance. A zero direction and a start inside a collider must
  // both come back as no hit.
  const Case cases[] = {
      {"triggers ignored by default", {0, 1, 0}, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggerInteraction::Ignore, "Wall"},
      {"triggers on request", {0, 1, 0}, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggerInteraction::Collide, "Zone"},
      {"wall layer left out", {0, 1, 0}, {0, 0, 1}, 100, LayerMask::of(0), QueryTriggerInteraction::Ignore, nullptr},
      {"only the wall layer", {0, 1, 0}, {0, 0, 1}, 100, LayerMask::of(kWalls), QueryTriggerInteraction::Collide, "Wall"},
      {"too short", {0, 1, 0}, {0, 0, 1}, 4.4f, LayerMask::everything(), QueryTriggerInteraction::Ignore, nullptr},
      {"direction not unit", {0, 1, 0}, {0, 0, 7}, 4.6f, LayerMask::everything(), QueryTriggerInteraction::Ignore, "Wall"},
      {"ground below", {0, 1, 0}, {0, -1, 0}, 100, LayerMask::of(0), QueryTriggerInteraction::Ignore, "Ground"},
      {"a centimetre above the ground", {0, 0.01f, 0}, {0, -1, 0}, 1, LayerMask::of(0), QueryTriggerInteraction::Ignore, "Ground"},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, 100, LayerMask::everything(), QueryTriggerInteraction::Ignore, nullptr},
      {"started inside the pillar", {3, 1, 0}, {1, 0, 0}, 100, LayerMask::everything(), QueryTriggerInteraction::Ignore, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics().raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
    if (!c.expected) {
      // The streamed name is evaluated only when the expectation fails, which means there is a
      // hit, so an empty result is never dereferenced.
      EXPECT_FALSE(hit) << hit->collider->object().name();
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->collider->object().name(), c.expected);
    }
  }
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  // Starting at z = -3, the ray enters the Zone after 4.5 and the Wall after 7.5. With the default
  // arguments the trigger drops out and one hit remains.
  auto hits = physics().raycastAll({0, 1, -3}, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->object().name(), "Zone");
  EXPECT_EQ(hits[1].collider->object().name(), "Wall");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_EQ(physics().raycastAll({0, 1, -3}, {0, 0, 1}).size(), 1u);
}

TEST_F(QueryTest, RaysMeetCapsulesAndSpheresOnTheirTrueSurface) {
  Object& post = object("Post", {-5, 0, 0});
  auto& capsule = post.addComponent<CapsuleCollider>();
  capsule.setCenter({0, 1, 0});
  capsule.setRadius(0.5f);
  capsule.setHeight(2.0f);
  Object& lying = object("Lying", {-5, 0, -4});
  auto& sideways = lying.addComponent<CapsuleCollider>();
  // Radius and height stay at their defaults here. Direction 2 lays the capsule along z, and the
  // expected end at z = -5 is one unit from its centre at z = -4, half of a height of 2.
  sideways.setCenter({0, 0.5f, 0});
  sideways.setDirection(2);
  sphere("Ball", {-5, 0.5f, 4}, 0.5f);
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    const char* expected;
    glm::vec3 point, normal;
  };
  const float capTop = 2.0f;  // centre 1 plus half the height
  const Case cases[] = {
      {"side of the upright capsule", {-9, 1, 0}, {1, 0, 0}, "Post", {-5.5f, 1, 0}, {-1, 0, 0}},
      {"top of its cap", {-5, 5, 0}, {0, -1, 0}, "Post", {-5, capTop, 0}, {0, 1, 0}},
      {"end of the lying capsule", {-5, 0.5f, -9}, {0, 0, 1}, "Lying", {-5, 0.5f, -5}, {0, 0, -1}},
      {"sphere from the side", {-9, 0.5f, 4}, {1, 0, 0}, "Ball", {-5.5f, 0.5f, 4}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new shapes keep layer 0, so this mask leaves out the Wall and the Pillar while the
    // Ground can still be hit.
    auto hit = physics().raycast(c.origin, c.direction, 20, LayerMask::of(0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), c.expected);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 1e-4f);
  }
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
  // The line ends at z = 4, half a unit short of the wall, and the Zone it crosses is a trigger,
  // which the default ignores.
  EXPECT_FALSE(physics().linecast({0, 1, 0}, {0, 1, 4}));
  EXPECT_EQ(physics().linecast({0, 1, 0}, {0, 1, 4}, LayerMask::everything(), QueryTriggerInteraction::Collide)
                ->collider->object().name(),
            "Zone");
  // The line does reach the wall this time, but the mask admits the pillar's layer alone and the
  // pillar is off to the side.
  EXPECT_FALSE(physics().linecast({0, 1, 0}, {0, 1, 6}, LayerMask::of(kPlayer)));
  auto hit = physics().linecast({0, 1, 0}, {0, 1, 6});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Wall");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(QueryTest, SphereCastReportsHowFarTheCentreTravelled) {
  // A sphere of radius 0.5 just above the ground, sliding toward the wall.
  auto hit = physics().sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 100, LayerMask::of(kWalls));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Wall");
  // The sphere touches when its centre is one radius short of the face: 4.5 - 0.5 = 4.0. The
  // contact point lies on the face itself, at 4.5. The Zone's face at 1.5 gives 1.0 in the same
  // way.
  EXPECT_NEAR(hit->distance, 4.0f, 0.02f);
  EXPECT_NEAR(hit->point.z, 4.5f, 0.02f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-2f);
  auto zone = physics().sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggerInteraction::Collide);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->collider->object().name(), "Zone");
  EXPECT_NEAR(zone->distance, 1.0f, 0.02f);
  // Passing beside the pillar at a distance of 1.5 misses it; a wider sphere does not.
  EXPECT_FALSE(physics().sphereCast({1, 1, -3}, 0.4f, {0, 0, 1}, 6, LayerMask::of(kPlayer)));
  // The path runs along x = 1 and the pillar begins at x = 2.5, a gap of 1.5 that a radius of 1.6
  // bridges and 0.4 does not. At the start the pillar is still 2.5 ahead in z, so the wide sphere
  // does not begin in contact.
  EXPECT_TRUE(physics().sphereCast({1, 1, -3}, 1.6f, {0, 0, 1}, 6, LayerMask::of(kPlayer)));
}

TEST_F(QueryTest, SphereCastSkipsWhatItStartsInside) {
  // The ground check's sphere starts inside the character's own capsule.
  Object& body = object("Body", {0, 0, -8});
  auto& capsule = body.addComponent<CapsuleCollider>();
  capsule.center = {0, 1, 0};
  capsule.radius = 0.3f;
  capsule.height = 2.0f;
  body.addComponent<Rigidbody>().isKinematic = true;
  // The capsule spans y 0 to 2 and the sphere sits wholly within it. Its lowest point is 0.3 -
  // 0.27 = 0.03 above the ground, which is the distance expected below. Reporting the capsule
  // instead would hide the ground from the check.
  auto hit = physics().sphereCast({0, 0.3f, -8}, 0.27f, {0, -1, 0}, 0.8f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Ground");
  EXPECT_NEAR(hit->distance, 0.03f, 0.01f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereListsEachTouchedColliderOnce) {
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    // Sorting keeps the comparison independent of the order in which the query lists its
    // colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  // The sphere reaches from z 2.3 to 4.7, so it touches both the Zone's back at 2.5 and the Wall's
  // front at 4.5. Its lowest point, y = 0.3, stays clear of the ground.
  EXPECT_EQ(names(physics().overlapSphere({0, 1.5f, 3.5f}, 1.2f)), (Names{"Wall"}));
  EXPECT_EQ(names(physics().overlapSphere({0, 1.5f, 3.5f}, 1.2f, LayerMask::everything(), QueryTriggerInteraction::Collide)),
            (Names{"Wall", "Zone"}));
  EXPECT_EQ(names(physics().overlapSphere({0, 1.5f, 3.5f}, 1.2f, LayerMask::of(0))), (Names{}));
  // Entirely inside the wall still counts.
  EXPECT_EQ(names(physics().overlapSphere({0, 1, 5}, 0.1f, LayerMask::of(kWalls))), (Names{"Wall"}));
  // The lowest point is at y = 1.5, above the ground, and the Zone within reach is a trigger and
  // so left out.
  EXPECT_EQ(names(physics().overlapSphere({0, 2.5f, 0}, 1.0f)), (Names{}));
}

TEST_F(QueryTest, QueriesSeeMovesLayerChangesAndDisablesAtOnce) {
  Object& wall = *engine.find("Wall");
  // No step runs anywhere in this test, so each query has to pick up the change just made. The
  // wall's front face moves to 8 - 0.5 = 7.5.
  wall.transform().setPosition({0, 1, 8});
  auto hit = physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);

  wall.setLayer(kPlayer);
  EXPECT_FALSE(physics().raycast({0, 1, 0}, {0, 0, 1}, 100, LayerMask::of(kWalls)));
  EXPECT_TRUE(physics().raycast({0, 1, 0}, {0, 0, 1}, 100, LayerMask::of(kPlayer)));

  wall.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics().raycast({0, 1, 0}, {0, 0, 1}));
  wall.getComponent<BoxCollider>()->setEnabled(true);
  // The collider is enabled again first, so the miss that follows is due to the inactive object
  // alone.
  wall.setActive(false);
  EXPECT_FALSE(physics().raycast({0, 1, 0}, {0, 0, 1}));
  wall.setActive(true);
  EXPECT_TRUE(physics().raycast({0, 1, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, BodiesMovedThisFrameAreSeenBeforeTheNextStep) {
  Object& rig = object("Rig", {0, 0, -10});
  Object& bot = object("Bot", {0, 0, -10}, &rig);
  bot.addComponent<CapsuleCollider>().setCenter({0, 1, 0});
  bot.addComponent<Rigidbody>().setKinematic(true);
  steps(1);
  // Looks straight down at the given x and names whatever is topmost. The Ground reaches 20 units
  // from the origin each way, so it lies under both places probed and shows where the bot no
  // longer stands.
  auto top = [&](float x) { return physics().raycast({x, 5, -10}, {0, -1, 0}, 10, LayerMask::everything()); };
  ASSERT_TRUE(top(0));
  EXPECT_EQ(top(0)->collider->object().name(), "Bot");
  rig.transform().setPosition({4, 0, -10});  // moved through its parent, between steps
  EXPECT_EQ(top(0)->collider->object().name(), "Ground");
  ASSERT_TRUE(top(4));
  EXPECT_EQ(top(4)->collider->object().name(), "Bot");
  EXPECT_EQ(top(4)->rigidbody(), bot.getComponent<Rigidbody>());
}

TEST_F(QueryTest, ColliderMovedUnderANewParentFollowsItsLaterMoves) {
  Object& cart = object("Cart", {20, 0, 0});
  Object& crate = box("Crate", {0, 0.5f, -5});
  // Past x = 20 there is no ground, so a ray may hit nothing, and the result has to be tested
  // before the name is read. Over the slab a missing crate shows up as a hit on the Ground, which
  // the name check turns into false.
  auto crateAt = [&](float x) {
    auto hit = physics().raycast({x, 5, -5}, {0, -1, 0}, 10, LayerMask::everything());
    return hit && hit->collider->object().name() == "Crate";
  };
  ASSERT_TRUE(crateAt(0));
  // Passing false keeps the local position instead of the world one, so the crate jumps by the
  // cart's offset of 20.
  crate.transform().setParent(&cart.transform(), false);  // now at (20, 0.5, -5)
  cart.transform().setPosition({25, 0, 0});               // before any query saw the new parent
  EXPECT_TRUE(crateAt(25));
  EXPECT_FALSE(crateAt(0));
  // The new parent's own moves, between queries and across steps.
  cart.transform().setPosition({30, 0, 0});
  EXPECT_TRUE(crateAt(30));
  steps(1);
  // This follows a step, so a position remembered by that step must not outlast the parent's move.
  cart.transform().setPosition({-30, 0, 0});
  EXPECT_TRUE(crateAt(-30));
  EXPECT_FALSE(crateAt(30));
}

TEST_F(QueryTest, ParentMovesAndScaleCarryOverToChildren) {
  Object& level = object("Level", {0, 0, 0});
  Object& crate = object("Crate", {0, 0.5f, -5}, &level);
  crate.addComponent<BoxCollider>();
  level.transform().setPosition({10, 0, 0});
  level.transform().setLocalScale({2, 2, 2});
  // The crate now sits at (10, 1, -10) with edges of 2.
  auto hit = physics().raycast({10, 1, -20}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Crate");
  EXPECT_NEAR(hit->point.z, -11.0f, 1e-3f);
  // The bounds are in world space: the unit box doubled has half an edge of 1, giving x from 10 -
  // 1 = 9 and y up to 1 + 1 = 2.
  const Bounds b = crate.getComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.min.x, 9.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace lamplight
