/*
 * Rigid bodies, colliders and physic materials are driven through real simulation steps and judged
 * by the transforms, velocities and raycast hits that result. Expected values often come from
 * simple mechanics with a step of 0.02 s, so steps(50) is one second. A typical test places
 * objects with the fixture's helpers, adds a Rigidbody, steps and reads the transform back. The
 * table tests run their cases one after another in the same world and deactivate each case's own
 * objects at the end, so the next case finds the space free. BodyTest itself adds the tilted slab
 * used for constraints and friction.
 */
#include "PhysicsFixture.h"

#include <glm/gtx/quaternion.hpp>

namespace lamplight {
namespace {

using test::PhysicsTest;

// The inverse of one rotation times the other is the turn between them, and its angle is 0 when
// both are the same. Normalizing first removes rounding drift, since the angle is only meaningful
// for a unit quaternion.
float degreesTurned(const glm::quat& from, const glm::quat& to) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
}

class BodyTest : public PhysicsTest {
 protected:
  // A static 20 m slab tilted 30 degrees about z, going down toward +x.
  Object& slope(const PhysicMaterial& material) {
    // slopeTop relies on this thickness of 1, the tilt of 30 degrees and the centre at the origin,
    // so these have to change together. At x = 0 it gives 0.5 / cos 30 = 0.577, and it falls by
    // 0.577 for every metre toward +x.
    Object& made = box("Slope", {0, 0, 0}, {20, 1, 20});
    made.transform().setEulerAngles({0, 0, -30});
    made.getComponent<BoxCollider>()->setMaterial(material);
    return made;
  }
  // The height of the slope's top face above the point x on its centre line.
  static float slopeTop(float x) { return -x * std::tan(glm::radians(30.0f)) + 0.5f / std::cos(glm::radians(30.0f)); }
};

TEST_F(BodyTest, ConstraintBitsFreezeWhatTheySay) {
  struct Case {
    int constraints;
    bool moves, turns;
  };
  const Case cases[] = {
      {RigidbodyConstraints::FreezeAll, false, false},       // 126
      {RigidbodyConstraints::FreezeRotation, true, false},   // 112
      {RigidbodyConstraints::None, true, true},              // 0
  };
  PhysicMaterial grippy;
  // Friction of 1 on both surfaces is above tan 30, so the post tips over instead of sliding away
  // upright.
  grippy.staticFriction = grippy.dynamicFriction = 1.0f;
  slope(grippy);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    // A tall post standing upright above the slope: free, it topples.
    Object& post = box("Post", {0, slopeTop(0) + 1.5f, 0}, {0.4f, 2, 0.4f});
    // The post is 2 m tall and centred 1.5 above the slope's top, so it begins in the air. That
    // gap tells the cases apart: FreezeAll leaves it hanging, FreezeRotation lets it drop upright
    // by more than 0.1, and with no constraints it lands on its uphill edge and falls over.
    post.getComponent<BoxCollider>()->setMaterial(grippy);
    auto& body = post.addComponent<Rigidbody>();
    body.setConstraints(c.constraints);
    const glm::vec3 start = post.transform().position();
    const glm::quat upright = post.transform().rotation();
    steps(100);
    const float moved = glm::distance(start, post.transform().position());
    const float turned = degreesTurned(upright, post.transform().rotation());
    if (c.moves) EXPECT_GT(moved, 0.1f);
    else EXPECT_LT(moved, 1e-4f);
    if (c.turns) EXPECT_GT(turned, 20.0f);
    else EXPECT_LT(turned, 0.01f);
    // Takes the post out of the simulation so the next one does not start inside it.
    post.setActive(false);
  }
}

TEST_F(BodyTest, FrictionCombinesTheTwoMaterials) {
  struct Case {
    const char* name;
    PhysicMaterial crate, ground;
    bool slides;
  };
  // Static and dynamic friction are set equal, so one number decides both whether the crate starts
  // to move and how fast it then slides.
  auto material = [](float friction, PhysicMaterialCombine combine) {
    PhysicMaterial m;
    m.staticFriction = m.dynamicFriction = friction;
    m.frictionCombine = combine;
    return m;
  };
  using C = PhysicMaterialCombine;
  // tan 30 = 0.577: a combined friction above it holds the crate.
  const Case cases[] = {
      {"zero against default averages to 0.3", material(0, C::Average), PhysicMaterial{}, true},
      {"high on both", material(1, C::Average), material(1, C::Average), false},
      {"minimum wins over average", material(0, C::Minimum), material(1, C::Average), true},
      {"maximum wins over multiply", material(0, C::Maximum), material(1, C::Multiply), false},
      {"multiply", material(0.3f, C::Multiply), material(1, C::Average), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own ramp because the ground material differs; the ramp is deactivated
    // with the crate below, or ramps with different materials would lie on top of each other.
    Object& ramp = slope(c.ground);
    Object& crate = box("Crate", {0, 0, 0});
    crate.transform().setEulerAngles({0, 0, -30});
    // Half a crate along its own tilted up axis puts its bottom face flush on the slope, at about
    // (0.25, 1.01). The rotation has to be set first, because up() reads it.
    crate.transform().setPosition(glm::vec3(0, slopeTop(0), 0) + crate.transform().up() * 0.5f);
    crate.getComponent<BoxCollider>()->setMaterial(c.crate);
    crate.addComponent<Rigidbody>();
    const float startX = crate.transform().position().x;
    steps(50);
    const float slid = crate.transform().position().x - startX;
    // The 0.5 m limit also separates the combine modes. In one second a combined friction of 0.3
    // slides about 1 m in x and 0 slides about 2 m, while averaging 0 and 1 to 0.5 would give only
    // about 0.3 m, so the minimum case would fail if average won.
    if (c.slides) EXPECT_GT(slid, 0.5f);
    else EXPECT_LT(slid, 0.05f);
    crate.setActive(false);
    ramp.setActive(false);
  }
}

TEST_F(BodyTest, BouncinessCombinesLikeFriction) {
  struct Case {
    PhysicMaterialCombine combine;
    // Average halves the ball's 0.9 to 0.45, which should return it to about 0.2 * 2.75 = 0.56 m;
    // maximum keeps 0.9 and gives about 2.2 m.
    float combined;  // against the ground's 0
  };
  const Case cases[] = {{PhysicMaterialCombine::Maximum, 0.9f},
                        {PhysicMaterialCombine::Average, 0.45f},
                        {PhysicMaterialCombine::Minimum, 0.0f}};
  ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.combine));
    // Dropped with its bottom 2.75 above the ground: it comes back up e^2 of that.
    Object& ball = sphere("Ball", {0, 3, 0}, 0.25f);
    PhysicMaterial m;
    m.bounciness = 0.9f;
    m.bounceCombine = c.combine;
    ball.getComponent<SphereCollider>()->setMaterial(m);
    ball.addComponent<Rigidbody>();
    float lowest = 10.0f, peakAfter = 0.0f;
    // Two seconds cover the fall of about 0.75 s and the whole first rise, even for the bounciest
    // case.
    for (int i = 0; i < 100; ++i) {
      steps(1);
      const float y = ball.transform().position().y;
      // While the ball falls each height is a new lowest. Peaks count only once it has been near
      // the ground, where its centre rests at 0.25, so the drop height itself is never taken for a
      // bounce. Later bounces are lower and leave the maximum alone.
      if (y < lowest) lowest = y;
      else if (lowest < 0.3f) peakAfter = std::max(peakAfter, y);
    }
    EXPECT_NEAR(peakAfter - 0.25f, c.combined * c.combined * 2.75f, 0.3f);
    ball.setActive(false);
  }
}

TEST_F(BodyTest, SwappingTheMaterialAtRunTimeLetsARestingBodySlide) {
  PhysicMaterial grippy;
  grippy.staticFriction = grippy.dynamicFriction = 1.0f;
  grippy.frictionCombine = PhysicMaterialCombine::Maximum;
  PhysicMaterial slippy;
  slippy.staticFriction = slippy.dynamicFriction = 0.0f;
  slippy.frictionCombine = PhysicMaterialCombine::Minimum;
  // The slope keeps a default material, so it is the crate's combine mode that decides: maximum
  // gives at least 1 and holds, minimum gives 0 and slides.
  slope({});
  Object& crate = box("Crate", {0, 0, 0});
  crate.transform().setEulerAngles({0, 0, -30});
  crate.transform().setPosition(glm::vec3(0, slopeTop(0), 0) + crate.transform().up() * 0.5f);
  auto& collider = *crate.getComponent<BoxCollider>();
  collider.setMaterial(grippy);
  crate.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotation);
  const float startX = crate.transform().position().x;
  steps(150);  // long enough to fall asleep
  const float restX = crate.transform().position().x;
  EXPECT_LT(std::abs(restX - startX), 0.05f);
  // Nothing else touches the crate here, so the material change alone has to wake the sleeping
  // body and reach its existing contact with the slope.
  collider.setMaterial(slippy);
  steps(30);
  EXPECT_GT(crate.transform().position().x - restX, 0.3f);
}

TEST_F(BodyTest, CrouchingCapsuleReshapesAtOnceAndStaysOnTheGround) {
  ground();
  Object& player = object("Player", {0, 0, 0});
  auto& capsule = player.addComponent<CapsuleCollider>();
  capsule.setRadius(0.3f);
  capsule.setHeight(1.8f);
  // The centre is kept at half the height, which puts the capsule's bottom at the object's own
  // position. Resting on the ground therefore means y = 0 for the object.
  capsule.setCenter({0, 0.9f, 0});
  player.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotation);
  steps(20);
  EXPECT_NEAR(player.transform().position().y, 0.0f, 0.02f);
  // The ray starts above the standing player and meets the capsule before the ground, so it
  // measures the shape the physics world really holds, not the component's fields.
  auto top = [&] { return physics().raycast({0, 3, 0}, {0, -1, 0})->point.y; };
  EXPECT_NEAR(top(), 1.8f, 0.02f);

  // Between these two calls the capsule spans 0.45 to 1.35. No step runs until both are made, so
  // the simulation only ever sees the finished shape. The checks that follow also run before a
  // step, which is what makes the reshape immediate.
  capsule.setHeight(0.9f);
  capsule.setCenter({0, 0.45f, 0});
  EXPECT_NEAR(top(), 0.9f, 0.02f);
  EXPECT_NEAR(capsule.bounds().max.y, 0.9f, 0.02f);
  steps(20);
  EXPECT_NEAR(player.transform().position().y, 0.0f, 0.02f);

  // Setting the same shape every frame changes nothing.
  for (int i = 0; i < 5; ++i) {
    capsule.setHeight(0.9f);
    capsule.setCenter({0, 0.45f, 0});
    steps(1);
  }
  EXPECT_NEAR(player.transform().position().y, 0.0f, 0.02f);
  // Growing passes through a shape that reaches 0.45 below the ground until the centre is raised
  // as well, so the two calls belong together with no step between them.
  capsule.setHeight(1.8f);
  capsule.setCenter({0, 0.9f, 0});
  EXPECT_NEAR(top(), 1.8f, 0.02f);
}

TEST_F(BodyTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass, giving 0.2. Impulse
    // leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
    float expected;  // velocity after one step of a 2 kg body pushed with 10
  };
  const Case cases[] = {{ForceMode::Force, 0.1f},
                        {ForceMode::Acceleration, 0.2f},
                        {ForceMode::Impulse, 5.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Object& ball = sphere("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.addComponent<Rigidbody>();
    body.mass = 2.0f;
    body.useGravity = false;
    // Mass and useGravity are plain fields that are picked up at a step, so one step runs before
    // the push.
    steps(1);
    body.AddForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-3f);
    ball.setActive(false);
  }
}

TEST_F(BodyTest, VelocityMovePositionAndTeleportsDriveTheTransform) {
  Object& ball = sphere("Ball", {0, 10, 0}, 0.5f);
  auto& body = ball.addComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity({1, 0, 0});
  steps(50);
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-3f);

  // Game code placing the object moves the body there, velocity kept.
  ball.transform().setPosition({5, 10, 0});
  steps(1);
  // The teleport to 5 plus one step at the kept velocity of 1 m/s: 5 + 0.02.
  EXPECT_NEAR(ball.transform().position().x, 5.02f, 1e-3f);

  // With the old velocity still in place the step would carry the ball past the target.
  body.setVelocity({0, 0, 0});
  body.MovePosition({7, 10, 0});
  steps(1);
  EXPECT_NEAR(ball.transform().position().x, 7.0f, 1e-3f);

  // A kinematic body follows MovePosition and reports the velocity it moved at.
  body.setKinematic(true);
  body.MovePosition({7.1f, 10, 0});
  steps(1);
  EXPECT_NEAR(ball.transform().position().x, 7.1f, 1e-4f);
  // 0.1 m in one step of 0.02 s is 5 m/s.
  EXPECT_NEAR(body.velocity().x, 5.0f, 1e-2f);
  body.MoveRotation(quatFromEuler({0, 90, 0}));
  steps(1);
  EXPECT_NEAR(ball.transform().eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(BodyTest, GravityFollowsTheFieldAndUseGravity) {
  Object& a = sphere("A", {0, 10, 0}, 0.5f);
  a.addComponent<Rigidbody>();
  Object& b = sphere("B", {5, 10, 0}, 0.5f);
  b.addComponent<Rigidbody>().useGravity = false;  // a plain field write, seen at the step
  steps(50);
  // Half of g * t^2 after one second is 4.905. Stepwise integration falls about 0.1 further than
  // this formula, which the tolerance allows for.
  EXPECT_NEAR(a.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_FLOAT_EQ(b.transform().position().y, 10.0f);
  // Sideways gravity makes the pull visible on an axis where b has not moved. Having floated
  // without gravity, b starts this second at rest, so it should travel 0.5 * 4 * 1 = 2 m along z.
  physics().gravity = {0, 0, 4};
  b.getComponent<Rigidbody>()->setUseGravity(true);
  steps(50);
  EXPECT_NEAR(b.transform().position().z, 0.5f * 4.0f, 0.1f);
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOneAndIsNotPushedBack) {
  ground();
  Object& crate = box("Crate", {0, 0.5f, 0});
  crate.addComponent<Rigidbody>();
  Object& pusher = box("Pusher", {-2, 0.5f, 0});
  pusher.addComponent<Rigidbody>().setKinematic(true);
  steps(5);
  for (int i = 0; i < 50; ++i) {
    // Moves 0.04 per step, or 2 m/s. The faces start 1 m apart, so contact comes after about 25
    // steps and the rest of the loop pushes. The last position is -2 + 0.04 * 49 = -0.04.
    pusher.transform().setPosition({-2 + 0.04f * i, 0.5f, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, -0.04f, 1e-5f);
  // The pusher's front face ends at 0.46, so a crate pushed ahead of it has its centre near 0.96;
  // 0.8 leaves room for contact slack.
  EXPECT_GT(crate.transform().position().x, 0.8f);
}

TEST_F(BodyTest, CollidersOnChildrenJoinTheBodyAndLeaveItWhenItGoes) {
  ground();
  Object& cart = object("Cart", {0, 2, 0});
  Object& wheelA = object("WheelA", {-1, 2, 0}, &cart);
  wheelA.addComponent<SphereCollider>().setRadius(0.5f);
  Object& wheelB = object("WheelB", {1, 2, 0}, &cart);
  wheelB.addComponent<SphereCollider>().setRadius(0.5f);
  // The body is added after the wheels' colliders exist, so it has to collect those already on its
  // children.
  auto& body = cart.addComponent<Rigidbody>();
  EXPECT_EQ(wheelA.getComponent<SphereCollider>()->attachedRigidbody(), &body);
  steps(100);
  // Resting on both wheels, level.
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(degreesTurned(glm::quat(1, 0, 0, 0), cart.transform().rotation()), 1.0f);
  EXPECT_NEAR(wheelB.transform().position().x, 1.0f, 0.05f);

  // Disabling the body releases the colliders without removing them. They stay in the world as
  // static shapes, so the cart hangs at 5 instead of falling and the wheel's top is hit at 5 +
  // 0.5.
  body.setEnabled(false);
  EXPECT_EQ(wheelA.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  cart.transform().setPosition({0, 5, 0});
  steps(20);
  EXPECT_FLOAT_EQ(cart.transform().position().y, 5.0f);
  EXPECT_TRUE(physics().raycast({1, 10, 0}, {0, -1, 0}));
  EXPECT_NEAR(physics().raycast({1, 10, 0}, {0, -1, 0})->point.y, 5.5f, 1e-3f);
}

TEST_F(BodyTest, ReparentedColliderChangesBodies) {
  Object& cart = object("Cart", {0, 10, 0});
  auto& body = cart.addComponent<Rigidbody>();
  body.setUseGravity(false);
  Object& crate = box("Crate", {5, 10, 0});
  auto& collider = *crate.getComponent<BoxCollider>();
  // Reparenting keeps the world position, so the crate stays 5 m to the side of the cart. The step
  // after it comes before the check that the collider has changed bodies.
  crate.setParent(&cart);
  steps(1);
  EXPECT_EQ(collider.attachedRigidbody(), &body);
  body.setVelocity({0, 0, 1});
  steps(50);
  EXPECT_NEAR(crate.transform().position().z, 1.0f, 1e-3f);
  // The ray aims at the crate's new z of 1, which shows that the collider moved along with the
  // body and not just the transform.
  EXPECT_NEAR(physics().raycast({5, 20, 1}, {0, -1, 0})->point.y, 10.5f, 1e-3f);
  // The cart keeps moving at 1 m/s, so a crate still attached would be 0.2 m further on after
  // these ten steps.
  crate.setParent(nullptr);
  steps(10);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  EXPECT_NEAR(crate.transform().position().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace lamplight
