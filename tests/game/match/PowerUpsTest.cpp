/*
 * Buys freeze, stealth and the drone view through the hide-and-seek manager and follows each from
 * its charge to its end. The match is opened in the playing phase with character 2 and the level
 * timer stopped, so time can be advanced far enough for the effects to run out. Ends are seen in
 * tags, active objects and log messages. The power-ups share one bar, so several checks cover what
 * it shows when two overlap.
 */
#include "MatchFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace lamplight {
namespace {

using testing::MatchTest;

// The fixture's prices: freeze 300, drone view 200, stealth 250. Character 2 carries
// a drone in either role and, as a hider, the stealth switch.
class PowerUps : public MatchTest {
 protected:
  // The character has to be chosen before the match opens, because only character 2 has the drone
  // in this scene. The longest test here runs about 35 s of game time, which the level timer could
  // otherwise cut short.
  void playing(int role, int coins) {
    auto& prefs = Preferences::Instance();
    prefs.setGameState(role);
    prefs.setCoins(coins);
    prefs.setCurrentPlayer(2);
    openMatch();
    advance(12.1);  // past either role's countdown
    timer().StopTime();  // no time-out in the middle of a power-up
  }
  int coins() const { return Preferences::Instance().Coins(); }
  float fill() const { return named("CountFillerImg")->getComponent<Image>()->fillAmount; }
};

TEST_F(PowerUps, APurchaseIsChargedOnlyWhereItApplies) {
  using Buy = void (HideAndSeekManager::*)();
  // Each row buys once through a member pointer, so the same checks serve all three power-ups. A
  // refused purchase has price 0 and must leave the coins, the bar and the drones alone.
  struct Case {
    const char* name;
    int role;
    int coins;
    Buy buy;
    int end;  // 0 playing, 1 level complete, 2 game over
    int price;  // what it takes; 0 when refused
  };
  const Case cases[] = {
      {"hider freeze at its exact price", 0, 300, &HideAndSeekManager::Freeze, 0, 300},
      {"seeker freeze", 1, 1000, &HideAndSeekManager::Freeze, 0, 300},
      {"hider stealth", 0, 1000, &HideAndSeekManager::Stealth, 0, 250},
      {"hider drone view", 0, 1000, &HideAndSeekManager::StartDroneView, 0, 200},
      {"seeker stealth is never sold", 1, 1000, &HideAndSeekManager::Stealth, 0, 0},
      {"one coin short", 0, 299, &HideAndSeekManager::Freeze, 0, 0},
      {"a role the game does not know", 5, 1000, &HideAndSeekManager::Freeze, 0, 0},
      {"after the level is won", 1, 1000, &HideAndSeekManager::StartDroneView, 1, 0},
      {"after the match is lost", 1, 1000, &HideAndSeekManager::Freeze, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playing(c.role, c.coins);
    if (c.end == 1) game().LevelComplete();
    if (c.end == 2) game().GameOver();
    // Read after the level has ended, not before, since winning pays coins of its own that would
    // hide or mimic a charge.
    const int before = coins();
    (manager().*c.buy)();
    EXPECT_EQ(coins(), before - c.price);
    // Freeze and stealth start their bar at once; the drone's waits for its camera.
    EXPECT_EQ(active("PowerUpTimer"), c.price > 0 && c.buy != &HideAndSeekManager::StartDroneView);
    // Which drone rises depends on the role, so either one counts; a refused purchase must raise
    // neither.
    EXPECT_EQ(active("HiderDrone") || active("SeekerDrone"),
              c.price > 0 && c.buy == &HideAndSeekManager::StartDroneView);
  }
}

// Each purchase runs its own 25 s. The first, bought at 0 s, ends at 25 s; the second, bought at
// 10 s, ends at 35 s. The first does not extend or cancel the other.
TEST_F(PowerUps, TwoFreezesEndWithTheFirstTimerAndThePauseLengthensThem) {
  playing(1, 1000);
  log::Capture log;
  manager().Freeze();
  advance(10.0);
  manager().Freeze();  // a second freeze while the first runs
  EXPECT_FLOAT_EQ(fill(), 1.0f) << "the bar shows the newest";
  engine.clock().setTimeScale(0.0f);
  advance(5.0);  // paused: neither timer moves
  engine.clock().setTimeScale(1.0f);
  // 10 s before the pause and 14.9 s after it make 24.9 s of game time, just short of the end; the
  // 5 paused seconds do not count.
  advance(14.9);
  EXPECT_EQ(log.count("Freeze over: the hiders move again"), 0u);
  advance(0.2);  // 25 s of game time after the first purchase
  EXPECT_EQ(log.count("Freeze over: the hiders move again"), 1u);
  EXPECT_FALSE(active("PowerUpTimer")) << "the first to end hides the bar";
  advance(10.0);
  EXPECT_EQ(log.count("Freeze over: the hiders move again"), 2u);
  // Both purchases were charged: 1000 less twice 300.
  EXPECT_EQ(coins(), 400);
}

TEST_F(PowerUps, StealthLastsFifteenSeconds) {
  playing(0, 1000);
  Object& hider = *named("Hider2");
  manager().Stealth();
  // Stealth is carried by the hider's tag, which goes back to Player when the time is up.
  EXPECT_TRUE(hider.compareTag("Stealth"));
  EXPECT_TRUE(active("PowerUpTimer"));
  advance(7.5);
  // Half of the 15 s is gone, so the bar is half full. The next steps look at 14.9 s and 15.1 s,
  // on either side of the end.
  EXPECT_NEAR(fill(), 0.5f, 0.01f);
  advance(7.4);
  EXPECT_TRUE(hider.compareTag("Stealth"));
  advance(0.2);
  EXPECT_TRUE(hider.compareTag("Player"));
  EXPECT_FALSE(active("PowerUpTimer"));
}

// The order is: the drone object climbs for about 2 s, it is hidden and the drone camera and its
// picture take over from the map, then the camera climbs for about 1 s. The view closes 28 s after
// the purchase.
TEST_F(PowerUps, TheDroneRisesThenItsViewReplacesTheMapForTwentyFiveSeconds) {
  for (int role : {0, 1}) {
    SCOPED_TRACE(role == 0 ? "hider" : "seeker");
    playing(role, 1000);
    Object& drone = *named(role == 0 ? "HiderDrone" : "SeekerDrone");
    Transform& camera = named("DroneCam")->transform();
    manager().StartDroneView();
    EXPECT_TRUE(drone.activeSelf());
    EXPECT_TRUE(active("MapImg"));
    advance(1.0);
    EXPECT_NEAR(drone.transform().localPosition().y, 2.0f, 0.1f) << "halfway up";
    advance(1.05);
    EXPECT_FALSE(drone.activeSelf());
    EXPECT_TRUE(active("DroneCam"));
    EXPECT_TRUE(active("DroneImg"));
    EXPECT_TRUE(active("DroneControls"));
    EXPECT_FALSE(active("MapImg"));
    advance(1.0);
    // The camera has gone up 50 from the 15 it has in the scene, and the hidden drone is back at
    // its starting height, ready for another purchase.
    EXPECT_NEAR(camera.localPosition().y, 65.0f, 0.01f);
    EXPECT_NEAR(drone.transform().localPosition().y, 0.291f, 1e-4f);
    EXPECT_TRUE(active("PowerUpTimer"));

    // The sticks are left pushed on purpose. When the view ends its controls disappear, so both
    // axes must be set to zero or the input would stay held.
    engine.input().setAxis("DroneVertical", 1.0f);
    engine.input().setAxis("DroneHorizontal", -0.5f);
    advance(24.8);  // 27.9 s after the purchase
    EXPECT_FALSE(active("MapImg"));
    advance(0.2);
    EXPECT_TRUE(active("MapImg")) << "28 s after the purchase";
    EXPECT_FALSE(active("DroneCam"));
    EXPECT_FALSE(active("DroneImg"));
    EXPECT_FALSE(active("DroneControls"));
    EXPECT_FALSE(active("PowerUpTimer"));
    EXPECT_EQ(engine.input().axis("DroneVertical"), 0.0f);
    EXPECT_EQ(engine.input().axis("DroneHorizontal"), 0.0f);
    advance(0.2);
    // The camera is also back at its scene height, so the next view starts from the same place.
    EXPECT_NEAR(camera.localPosition().y, 15.0f, 1e-4f);
  }
}

// Stealth bought at 0 s ends at 15 s, and the drone view bought at 5 s ends at 33 s. The looks at
// 15.1 s and 33.1 s fall just after each end.
TEST_F(PowerUps, TwoAtOnceEndEachAtItsOwnTime) {
  playing(0, 1000);
  log::Capture log;
  manager().Stealth();
  advance(5.0);
  manager().StartDroneView();
  advance(10.1);
  EXPECT_TRUE(log.contains("Stealth over"));
  EXPECT_FALSE(log.contains("Drone view over"));
  EXPECT_FALSE(active("PowerUpTimer")) << "the first to end hides the shared bar";
  EXPECT_TRUE(active("DroneImg"));
  advance(18.0);  // 28 s after the drone view was bought
  EXPECT_TRUE(log.contains("Drone view over: the mini-map is back"));
  EXPECT_TRUE(active("MapImg"));
}

}  // namespace
}  // namespace lamplight
