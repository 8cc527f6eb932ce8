#include "PlayerWorld.h"

#include "game/player/Controller.h"

namespace lamplight {
namespace {

using test::PlayerWorld;

glm::vec3 pivotOf(const PlayerWorld& world, const FollowCameraRig& rig) {
  return world.feet() + glm::vec3(0, rig.height, 0);
}

TEST(FollowCameraRig, TrailsBehindItsAnchorTurnsWithTheLookPadAndKeepsOutOfWalls) {
  PlayerWorld world;
  world.floor();
  world.character({0, 0, 0}, 0.0f);
  Object& cameraObject = world.engine.createObject("Player Hider Cam");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>();
  auto& rig = cameraObject.addComponent<FollowCameraRig>();
  rig.setAnchor(world.body().transform());
  const Transform& lens = cameraObject.transform();

  // Right behind the character, looking the way it faces.
  world.run(0.5);
  glm::vec3 offset = lens.position() - pivotOf(world, rig);
  EXPECT_NEAR(glm::length(offset), rig.distance, 0.01f);
  EXPECT_LT(offset.z, -0.9f * rig.distance * std::cos(glm::radians(rig.pitch)));
  EXPECT_NEAR(offset.x, 0.0f, 0.01f);
  EXPECT_GT(lens.forward().z, 0.9f);

  // The look pad turns it about the character: 45 units at 2 degrees each.
  world.setAxis("Mouse X", 1.0f);
  world.run(45 * PlayerWorld::kFrame);
  world.setAxis("Mouse X", 0.0f);
  world.run(0.5);
  EXPECT_NEAR(rig.yaw(), 90.0f, 0.5f);
  offset = lens.position() - pivotOf(world, rig);
  EXPECT_LT(offset.x, -0.9f * rig.distance * std::cos(glm::radians(rig.pitch)));

  // A wall 1.5 m behind the character (between it and the lens): the lens comes
  // in front of it, and nothing stands between the lens and the character.
  world.box("Wall", {-1.75f, 1.5f, 0}, {0.5f, 3, 6});
  world.run(PlayerWorld::kFrame);
  EXPECT_GT(lens.position().x, -1.5f + rig.collisionRadius * 0.9f);
  EXPECT_LT(lens.position().x, -1.0f);
  auto& physics = world.engine.service<Physics>();
  EXPECT_FALSE(physics.linecast(pivotOf(world, rig), lens.position(), LayerMask::of(0)));

  // Walking the character along the wall, the lens, pushed in, rises to look down
  // over the character: it stays on the near side of the wall or above it, never
  // looks through it, and never comes into the character.
  world.setAxis("Horizontal", 1.0f);
  world.run(1.5, [&] {
    const bool nearSide = lens.position().x > -1.5f;
    const bool above = lens.position().y > 3.0f + rig.collisionRadius * 0.9f;
    EXPECT_TRUE(nearSide || above) << lens.position().x << ", " << lens.position().y;
    EXPECT_FALSE(physics.linecast(pivotOf(world, rig), lens.position(), LayerMask::of(0)));
    EXPECT_GT(glm::distance(lens.position(), pivotOf(world, rig)), 1.0f);
  });
  EXPECT_GT(-glm::degrees(std::asin(lens.forward().y)), rig.pitch + 10.0f);
  world.setAxis("Horizontal", 0.0f);

  // With the wall gone, the lens goes back out to its distance.
  world.engine.destroy(*world.engine.find("Wall"));
  world.run(0.5);
  EXPECT_NEAR(glm::distance(lens.position(), pivotOf(world, rig)), rig.distance, 0.05f);
}

TEST(FollowCameraRig, DrivenByTheCharactersInputLayerTurnsOncePerFrame) {
  PlayerWorld world;
  world.floor();
  Object& cameraObject = world.engine.createObject("Orbit Cam");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>();
  auto& rig = cameraObject.addComponent<FollowCameraRig>();
  // The character's input layer finds the rig at its start and takes it over.
  world.character({2, 0, 3}, 30.0f);
  world.run(0.2);
  EXPECT_EQ(world.input().tpCamera.get(), &rig);
  EXPECT_EQ(rig.anchor.get(), &world.body().transform());
  EXPECT_NEAR(rig.yaw(), 30.0f, 0.5f);

  world.setAxis("Mouse X", 1.0f);
  world.run(10 * PlayerWorld::kFrame);
  EXPECT_NEAR(rig.yaw(), 30.0f + 10 * rig.lookSpeed, 0.5f);
}

TEST(Controller, WalksOnTheRawAxesAndFacesThePointer) {
  PlayerWorld world;
  world.floor();
  Object& eye = world.engine.createObject("Top Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 10, 0});
  eye.transform().setEulerAngles({90, 0, 0});  // straight down, screen up is +z
  Camera& camera = eye.addComponent<Camera>();

  Object& walker = world.engine.createObject("Walker");
  walker.transform().setPosition({0, 0.5f, 0});
  walker.addComponent<CapsuleCollider>().setHeight(1.0f);
  auto& body = walker.addComponent<Rigidbody>();
  body.setConstraints(RigidbodyConstraints::FreezeRotation);
  auto& controller = walker.addComponent<Controller>();
  const glm::ivec2 screen = camera.destinationSize();

  // Pointer right of the centre: the walker turns toward +x.
  world.engine.input().movePointer({screen.x * 0.9f, screen.y * 0.5f});
  world.run(0.1);
  EXPECT_GT(walker.transform().forward().x, 0.99f);
  // Pointer above the centre: it turns toward +z, screen up.
  world.engine.input().movePointer({screen.x * 0.5f, screen.y * 0.1f});
  world.run(0.1);
  EXPECT_GT(walker.transform().forward().z, 0.99f);

  world.setAxis("Vertical", 1.0f);
  world.setAxis("Horizontal", 1.0f);
  world.run(0.5);
  // Diagonal input walks at moveSpeed, not faster.
  const glm::vec3 from = walker.transform().position();
  world.run(1.0);
  const glm::vec3 to = walker.transform().position();
  EXPECT_NEAR(test::flatSpeed(from, to, 1.0), controller.moveSpeed, 0.3f);
  EXPECT_NEAR(to.x - from.x, to.z - from.z, 0.2f);

  world.setAxis("Vertical", 0.0f);
  world.setAxis("Horizontal", 0.0f);
  world.run(0.1);
  const glm::vec3 stopped = walker.transform().position();
  world.run(0.5);
  EXPECT_LT(test::flatSpeed(stopped, walker.transform().position(), 0.5), 0.05f);
}


// Where the rig starts looking: the character's heading when that way is open, else
// the most open way, whichever side it lies on.
TEST(FollowCameraRig, StartsLookingIntoOpenSpace) {
  struct Case {
    const char* what;
    float heading;
    bool wallAhead;
    float expectedYaw;
  };
  const Case cases[] = {
      {"open ahead", 30.0f, false, 30.0f},
      // A wall 1 m in front (along +z) and another to the right (+x): it turns away
      // from both, so the way it looks sees past the lens distance.
      {"walled ahead and right", 0.0f, true, -135.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerWorld world;
    world.floor();
    if (c.wallAhead) {
      world.box("Ahead", {0, 1.5f, 1.25f}, {30, 3, 0.5f});
      world.box("Right", {1.25f, 1.5f, 0}, {0.5f, 3, 30});
    }
    world.character({0, 0, 0}, c.heading);
    Object& cameraObject = world.engine.createObject("Cam");
    cameraObject.addComponent<Camera>();
    auto& rig = cameraObject.addComponent<FollowCameraRig>();
    rig.setAnchor(world.body().transform());
    const float yaw = std::fmod(rig.yaw() + 540.0f, 360.0f) - 180.0f;
    if (!c.wallAhead) {
      EXPECT_NEAR(yaw, c.expectedYaw, 0.5f);
      continue;
    }
    // Looking away from both walls: anywhere in the open quarter behind-left.
    EXPECT_LT(yaw, -90.0f + 1.0f);
    EXPECT_GT(yaw, -180.0f - 1.0f);
    const glm::vec3 pivot = world.feet() + glm::vec3(0, rig.height, 0);
    EXPECT_FALSE(world.engine.service<Physics>().raycast(pivot, cameraObject.transform().forward() * glm::vec3(1, 0, 1),
                                                         rig.distance, LayerMask::of(0)));
  }
}

TEST(FollowCameraRig, SwingsBehindARunningCharacterButNotWhileTheLookPadTurnsIt) {
  PlayerWorld world;
  world.floor();
  world.character({0, 0, 0}, 0.0f);
  world.mainCamera({0, 2, -4}, 0.0f);
  Object& cameraObject = *world.engine.find("Main Camera");
  auto& rig = cameraObject.addComponent<FollowCameraRig>();
  rig.followTurnSpeed = 90.0f;
  rig.setAnchor(world.body().transform());
  world.run(0.2);

  // Stick to the right: the character walks across the view, and the view comes
  // round behind it, so it ends walking away from the lens.
  world.setAxis("Horizontal", 1.0f);
  world.run(4.0);
  EXPECT_GT(rig.yaw(), 45.0f);
  const float turned = rig.yaw();

  // A thumb on the look pad holds the view where the player puts it.
  world.setAxis("Mouse X", -0.01f);
  world.run(1.0);
  EXPECT_LT(rig.yaw(), turned);

  // Standing still, it stays put.
  world.setAxis("Mouse X", 0.0f);
  world.setAxis("Horizontal", 0.0f);
  world.run(1.0);
  const float resting = rig.yaw();
  world.run(1.0);
  EXPECT_NEAR(rig.yaw(), resting, 0.5f);
}

}  // namespace
}  // namespace lamplight
