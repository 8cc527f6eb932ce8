/*
 * Checks when trigger enter and exit calls are made and who receives them. SetUp places a static
 * trigger zone and a kinematic ball apart from each other, each with a log, and the tests then
 * move, toggle, reshape or destroy one side and step the engine. The calls arrive during steps, so
 * a log is read after at least one step has followed the change. Comparing whole logs also catches
 * repeated and surplus calls.
 */
#include "PhysicsFixture.h"

namespace lamplight {
namespace {

using test::Calls;
using test::PhysicsTest;
using test::TriggerLog;

// A 4 m trigger box at the origin and a kinematic ball that walks through it.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    zone = &box("Zone", {0, 0, 0}, glm::vec3(4.0f), true);
    zoneLog = &zone->addComponent<TriggerLog>();
    ball = &sphere("Ball", {-10, 0, 0}, 0.5f);
    ball->addComponent<Rigidbody>().setKinematic(true);
    ballLog = &ball->addComponent<TriggerLog>();
    // One step with the ball far outside, so the tests start from a settled state without contact
    // and with empty logs.
    steps(1);
  }
  void moveBall(float x) {
    ball->transform().setPosition({x, 0, 0});
    steps(1);
  }

  // The engine owns these objects and components. The pointers are set in SetUp and must not be
  // used once a test has destroyed what they point to.
  Object* zone = nullptr;
  Object* ball = nullptr;
  TriggerLog* zoneLog = nullptr;
  TriggerLog* ballLog = nullptr;
};

TEST_F(TriggerTest, MovingInAndOutReportsEnterAndExitOnceToBothSides) {
  // The zone ends at 2 and the ball's radius is 0.5, so they touch while the ball's centre is
  // within 2.5 of the origin. At -3 it is still outside, -1 brings the enter, and 0 and 1 must add
  // nothing.
  for (float x : {-3.0f, -1.0f, 0.0f, 1.0f}) moveBall(x);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
  EXPECT_EQ(ballLog->calls, (Calls{"enter Zone"}));
  for (float x : {3.0f, 6.0f}) moveBall(x);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog->calls, (Calls{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, BecomingActiveOrEnabledInsideReportsEnter) {
  struct Case {
    const char* name;
    std::function<void(Object& ball, Object& zone, bool on)> toggle;
  };
  // The last case leaves both colliders on and disables just the ball's Rigidbody. That ends the
  // pair too, because two colliders without a body do not report.
  const Case cases[] = {
      {"ball object", [](Object& b, Object&, bool on) { b.setActive(on); }},
      {"zone object", [](Object&, Object& z, bool on) { z.setActive(on); }},
      {"zone collider", [](Object&, Object& z, bool on) { z.getComponent<BoxCollider>()->setEnabled(on); }},
      {"ball collider", [](Object& b, Object&, bool on) { b.getComponent<SphereCollider>()->setEnabled(on); }},
      {"ball body", [](Object& b, Object&, bool on) { b.getComponent<Rigidbody>()->setEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the second case on, the ball is still inside the zone from the case before. Moving it
    // out first ends that pair, and clearing the log afterwards removes the exit this causes.
    moveBall(-10);
    zoneLog->calls.clear();
    // Switched off outside and moved in while off, so the enter can come only from being switched
    // on again, not from the movement.
    c.toggle(*ball, *zone, false);
    moveBall(0);
    c.toggle(*ball, *zone, true);
    // Several steps, to show that the enter is reported once and not on each step.
    steps(3);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
    // Leaving that way reports nothing; coming back reports enter again.
    c.toggle(*ball, *zone, false);
    steps(2);
    c.toggle(*ball, *zone, true);
    steps(2);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball", "enter Ball"}));
  }
}

TEST_F(TriggerTest, DestroyingEitherSideReportsNothingFurther) {
  moveBall(0);
  ASSERT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
  engine.destroy(*ball);
  steps(3);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));

  Object& other = sphere("Other", {0, 0, 0}, 0.5f);
  other.addComponent<Rigidbody>().setKinematic(true);
  auto& otherLog = other.addComponent<TriggerLog>();
  // The new ball was created inside the zone, so its first step is enough for the enter.
  steps(1);
  ASSERT_EQ(otherLog.calls, (Calls{"enter Zone"}));
  engine.destroy(*zone);
  steps(3);
  EXPECT_EQ(otherLog.calls, (Calls{"enter Zone"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverReport) {
  Object& crate = box("Crate", {0, 0, 0});
  auto& crateLog = crate.addComponent<TriggerLog>();
  steps(3);
  // Still overlapping the zone after the move: without a Rigidbody on either side, moving a
  // collider must not start a report.
  crate.transform().setPosition({1, 0, 0});
  steps(3);
  EXPECT_TRUE(crateLog.calls.empty());
  EXPECT_TRUE(zoneLog->calls.empty());
}

TEST_F(TriggerTest, SensorOnABodyMeetsEveryKindOfCollider) {
  // A bot's sensor: a trigger sphere on a kinematic body, walked past four things.
  Object& bot = sphere("Bot", {0, 0, -20}, 1.0f, true);
  bot.addComponent<Rigidbody>().setKinematic(true);
  auto& botLog = bot.addComponent<TriggerLog>();
  box("Wall", {10, 0, -20});
  Object& walker = sphere("Walker", {20, 0, -20}, 0.5f);
  walker.addComponent<Rigidbody>().setKinematic(true);
  Object& other = sphere("OtherSensor", {30, 0, -20}, 0.5f, true);
  other.addComponent<Rigidbody>().setKinematic(true);
  Object& area = box("Area", {40, 0, -20}, glm::vec3(1.0f), true);
  auto& areaLog = area.addComponent<TriggerLog>();
  // Going back to 0 after each visit separates the pairs, since the things stand 10 apart and the
  // sensor's radius is 1. Each exit therefore comes before the next enter, which fixes the order
  // of the log.
  for (float x : {10.0f, 0.0f, 20.0f, 0.0f, 30.0f, 0.0f, 40.0f, 0.0f}) {
    bot.transform().setPosition({x, 0, -20});
    steps(1);
  }
  EXPECT_EQ(botLog.calls, (test::Calls{"enter Wall", "exit Wall", "enter Walker", "exit Walker", "enter OtherSensor",
                                       "exit OtherSensor", "enter Area", "exit Area"}));
  EXPECT_EQ(areaLog.calls, (test::Calls{"enter Bot", "exit Bot"}));
}

TEST_F(TriggerTest, ColliderOnAChildReportsToItsObjectAndTheBodysObject) {
  Object& mover = object("Mover", {-10, 0, 0});
  mover.addComponent<Rigidbody>().setKinematic(true);
  auto& moverLog = mover.addComponent<TriggerLog>();
  Object& feet = object("Feet", {-10, 0, 0}, &mover);
  feet.addComponent<SphereCollider>();
  auto& feetLog = feet.addComponent<TriggerLog>();
  steps(1);
  mover.transform().setPosition({0, 0, 0});
  steps(1);
  // The zone is told of the collider that touched it, so it logs the child Feet and not the Mover
  // that carries the body.
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Feet"}));
  EXPECT_EQ(feetLog.calls, (Calls{"enter Zone"}));
  EXPECT_EQ(moverLog.calls, (Calls{"enter Zone"}));
  ASSERT_NE(feet.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(&feet.getComponent<SphereCollider>()->attachedRigidbody()->object(), &mover);
}

// Turns its own object off when something enters, as a collected pickup does.
class SwitchOffOnEnter : public Component {
 public:
  void onTriggerEnter(Collider&) override { object().setActive(false); }
};

TEST_F(TriggerTest, SideLeavingDuringDeliveryGetsNoMoreCalls) {
  // The zone's components run first; the switch turns the zone off before the log.
  zone->getComponent<TriggerLog>()->setEnabled(false);
  Object& pickup = box("Pickup", {0, 0, 0}, glm::vec3(1.0f), true);
  // Added before the log on purpose: components hear the call in this order, so the pickup is
  // already inactive when the log's turn comes.
  pickup.addComponent<SwitchOffOnEnter>();
  auto& pickupLog = pickup.addComponent<TriggerLog>();
  moveBall(0);
  EXPECT_TRUE(pickupLog.calls.empty());
  EXPECT_FALSE(pickup.activeSelf());
  // The ball still meets the zone (whose log is disabled but still hears it).
  EXPECT_EQ(ballLog->calls, (Calls{"enter Zone"}));
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
}

TEST_F(TriggerTest, ReshapingKeepsThePairAndCanEndIt) {
  moveBall(1.5f);
  ASSERT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
  // The ball covers x from 1 to 2. Half of 3.5 is 1.75, which still reaches it, while half of 1 is
  // 0.5 and does not, so the second resize ends the pair without anything having moved.
  zone->getComponent<BoxCollider>()->setSize({3.5f, 4, 4});  // still reaches the ball
  steps(2);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
  zone->getComponent<BoxCollider>()->setSize({1, 4, 4});
  steps(1);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball", "exit Ball"}));
}

TEST_F(TriggerTest, FallingBodyPassesThroughATriggerAndLandsOnTheGround) {
  ground();
  Object& crate = box("Crate", {0, 8, 0}, glm::vec3(0.5f));
  crate.addComponent<Rigidbody>();
  auto& crateLog = crate.addComponent<TriggerLog>();
  // Raised so that the zone spans y 2 to 6, below the crate's start at 8 and above its resting
  // place. The fall then passes right through and yields both an enter and an exit.
  zone->transform().setPosition({0, 4, 0});
  // Three seconds, enough to fall and settle. At rest the crate's centre is half its edge above
  // the ground, 0.25.
  steps(150);
  EXPECT_EQ(crateLog.calls, (Calls{"enter Zone", "exit Zone"}));
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace lamplight
