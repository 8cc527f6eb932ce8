/*
 * Checks how hide points are shuffled, handed out, occupied and given up, and how hider bots flee,
 * freeze and get caught. String helpers build the scenes: a HiderBotManager holds the points and,
 * if listed, the bots, which it sends out after 3 seconds. Tests either run the clock to reach
 * such a moment or put a bot or the player on a trigger and step a few frames so that physics
 * reports the contact. Results are read from the bots' state, the detectors' occupants, the
 * manager's lists and the count label.
 */
#include "BotsFixture.h"
#include "game/bots/HidePointDetector.h"
#include "game/bots/PointShuffle.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "support/RecordingTutorial.h"

#include <algorithm>
#include <map>

namespace lamplight::testing {
namespace {

// `count` hide points in a row along +x, 4 m apart from x = `firstX`, named HP0...
std::string hidePoints(int count, float firstX = 20.0f, bool sit = false) {
  std::string out = R"({"name": "Points", "children": [)";
  for (int i = 0; i < count; ++i) {
    // With the default start the points stand at x = 20, 24, 28 and so on. Their boxes are 1 m
    // wide, which leaves 3 m between neighbours.
    out += std::string(i ? "," : "") + R"({"name": "HP)" + std::to_string(i) + R"(", "tag": "HidePoint", "position": [)" +
           std::to_string(firstX + 4.0f * static_cast<float>(i)) + R"(, 0, 10],
      "components": [{"type": "HidePointDetector", "SitPlace": )" + (sit ? "true" : "false") + R"(},
                     {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 1]}]})";
  }
  return out + "]}";
}

// JSON paths matching the names hidePoints gives: 2 makes ["Points/HP0","Points/HP1"], and 0 makes
// an empty list.
std::string pointPaths(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + "\"Points/HP" + std::to_string(i) + "\"";
  return out + "]";
}

// A scene of a manager, its points and the given bots (entries under "Bots").
std::string managerScene(int points, const std::string& bots, const std::string& hiders, int toWin = 5,
                         int budget = 0, const std::string& extra = "") {
  // Bots and `hiders` are separate arguments so that a test can place bots the manager does not
  // know. With "[]" no bot is handed a start point, and each stays free for the test to steer.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "SeekerPlayer": ["Player"]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]}]},
    {"name": "Manager", "components": [{"type": "HiderBotManager", "HidingVacantPoints": )" +
         pointPaths(points) + R"(, "Hiders": )" + hiders + R"(, "CountText": "Canvas/Count",
       "noOfHidersToWin": )" + std::to_string(toWin) + R"(, "CurrentChangeCountAllow": )" + std::to_string(budget) +
         R"(}]},
    )" + hidePoints(points) + R"(,
    {"name": "Bots", "children": [)" + bots + R"(]},
    )" + scene::player({0, 0, -15}) + extra + "]}";
}

// Plain bots: a HiderAI with nothing else, so nothing moves them.
std::string plainBots(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += std::string(i ? "," : "") + R"({"name": "Bot)" + std::to_string(i) + R"(", "components": [{"type": "HiderAI"}]})";
  return out;
}

// Fits the names from both plainBots and templateBots, so the two kinds can be swapped under the
// same manager scene.
std::string botPaths(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + "\"Bots/Bot" + std::to_string(i) + "\"";
  return out + "]";
}

// Bots from the real template, 10 m apart along -x.
std::string templateBots(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += std::string(i ? "," : "") + R"({"template": "HiderBot", "name": "Bot)" + std::to_string(i) +
           R"(", "position": [)" + std::to_string(-10.0f * static_cast<float>(i + 1)) + ", 0, 0]}";
  return out;
}

// Beyond each point leaving its place, the shuffle has to form a single loop through all
// positions. The walk below tells that apart from several small loops, which would also leave no
// point in place.
TEST_F(BotsTest, ShuffleMovesEveryPointInOneCycle) {
  Engine& e = engine;
  for (int n : {0, 1, 2, 3, 5, 8}) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      e.random().seed(seed);
      std::vector<Object*> made;
      std::vector<Ref<Transform>> points;
      for (int i = 0; i < n; ++i) {
        made.push_back(&e.createObject("P" + std::to_string(i)));
        points.emplace_back(made.back()->transform());
      }
      bots::shuffleSingleCycle(points, e.random());
      // Where each starting position's point went, followed from position 0.
      std::map<Transform*, int> startOf;
      // Remembers where each point started, so that the point now at a position can be turned into
      // the next position to visit.
      for (int i = 0; i < n; ++i) startOf[&made[static_cast<size_t>(i)]->transform()] = i;
      if (n < 2) {
        // With one point there is nowhere to move it, and with none the loop body does not run, so
        // made[0] is not touched.
        for (int i = 0; i < n; ++i) EXPECT_EQ(points[static_cast<size_t>(i)].get(), &made[0]->transform());
      } else {
        int at = 0, steps = 0;
        // Goes from a position to the starting place of the point now there. For the order P2, P0,
        // P1 that is 0, 2, 1, 0: three steps for three points. A mere swap of the first two would
        // be back after 2. The cap on steps ends the walk if a lost or doubled point keeps it from
        // returning to 0.
        do {
          EXPECT_NE(startOf[points[static_cast<size_t>(at)].get()], at) << "n=" << n << " seed=" << seed;
          at = startOf[points[static_cast<size_t>(at)].get()];
          ++steps;
        } while (at != 0 && steps <= n);
        EXPECT_EQ(steps, n) << "one cycle over all points, n=" << n << " seed=" << seed;
      }
      // Removed at once, so that the 1200 rounds do not pile up objects in the engine.
      for (Object* o : made) e.destroyImmediate(*o);
    }
  }
}

TEST_F(BotsTest, StartPointsGoOutThreeSecondsInInShuffledOrder) {
  load(managerScene(8, plainBots(3), botPaths(3)));
  engine.frame(kFrame);
  HiderBotManager& manager = *HiderBotManager::Instance;
  // A copy, taken after the first frame has shuffled the list and before the handout removes
  // entries from it. The checks further down compare against this order.
  const std::vector<Ref<Transform>> shuffled = manager.HidingVacantPoints;
  ASSERT_EQ(shuffled.size(), 8u);
  for (size_t i = 0; i < shuffled.size(); ++i)
    EXPECT_NE(shuffled[i]->object().name(), "HP" + std::to_string(i)) << "no point keeps its place";

  // With the frame already run this stops at about 2.92 s, and the next advance at about 3.12 s,
  // on either side of the handout.
  advance(2.9);
  EXPECT_TRUE(manager.HidingFilledPoints.empty());
  EXPECT_FALSE(component<HiderAI>("Bots/Bot0").CurTarget);

  advance(0.2);
  // Three of the eight points move to the filled list in order, one for each bot, and the other
  // five keep their order: vacant entry 0 is then shuffled entry 3.
  ASSERT_EQ(manager.HidingFilledPoints.size(), 3u);
  ASSERT_EQ(manager.HidingVacantPoints.size(), 5u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(manager.HidingFilledPoints[i], shuffled[i]);
    HiderAI& bot = component<HiderAI>("Bots/Bot" + std::to_string(i));
    EXPECT_EQ(bot.CurTarget, shuffled[i]);
    EXPECT_EQ(bot.moveFSM, HiderAI::MoveFSM::move);
    EXPECT_TRUE(bot.canMove);
  }
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(manager.HidingVacantPoints[i], shuffled[i + 3]);
  EXPECT_EQ(manager.currentPoint, 0);
  EXPECT_EQ(text("Canvas/Count"), "0 / 5");
}

// No bots are listed, so the test's own GetPoint calls are what empties the list. The refill keeps
// the order in which points were given, without a new shuffle, which is why the fifth call returns
// the first point again.
TEST_F(BotsTest, EmptyVacantListRefillsAndHandsOutTheFirstPointGiven) {
  load(managerScene(4, "", "[]"));
  engine.frame(kFrame);
  HiderBotManager& manager = *HiderBotManager::Instance;
  std::vector<Ref<Transform>> given;
  for (int i = 0; i < 4; ++i) given.push_back(manager.GetPoint());
  EXPECT_TRUE(manager.HidingVacantPoints.empty());
  // Set by hand, as no bot stands on the points; the refill has to clear all four flags, including
  // the one on the point it hands out straight away.
  for (auto& point : given) point->object().getComponent<HidePointDetector>()->isOccupied = true;

  const Ref<Transform> next = manager.GetPoint();
  EXPECT_EQ(next, given[0]);
  ASSERT_EQ(manager.HidingFilledPoints.size(), 1u);
  EXPECT_EQ(manager.HidingFilledPoints[0], given[0]);
  ASSERT_EQ(manager.HidingVacantPoints.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(manager.HidingVacantPoints[i], given[i + 1]);
    EXPECT_FALSE(given[i + 1]->object().getComponent<HidePointDetector>()->isOccupied);
  }
  EXPECT_FALSE(given[0]->object().getComponent<HidePointDetector>()->isOccupied);
}

// GetPoint returns an empty reference when both lists are empty. FindNewPoint has to take that as
// no target and stay idle, instead of setting the bot running to nowhere.
TEST_F(BotsTest, NoHidePointsAtAllLeavesAFleeingBotStanding) {
  load(managerScene(0, plainBots(1), botPaths(1)));
  advance(3.5);
  HiderAI& bot = component<HiderAI>("Bots/Bot0");
  EXPECT_FALSE(HiderBotManager::Instance->GetPoint());
  bot.FindNewPoint();
  EXPECT_FALSE(bot.CurTarget);
  EXPECT_EQ(bot.moveFSM, HiderAI::MoveFSM::idle);
  EXPECT_FALSE(bot.canMove);
}

TEST_F(BotsTest, ABotEnteringAnOccupiedPointSendsTheOccupantAway) {
  // No ground, so no navmesh: the bots stand wherever the test puts them.
  load(managerScene(3, templateBots(2), "[]"));
  engine.frame(kFrame);
  // Makes this one point a sitting place, so its first arrival ends in `sit`. On the other points
  // an arriving bot ends in `idle`, as the later tests show.
  component<HidePointDetector>("Points/HP0").SitPlace = true;
  HiderAI& first = component<HiderAI>("Bots/Bot0");
  HiderAI& second = component<HiderAI>("Bots/Bot1");
  const glm::vec3 point = object("Points/HP0").transform().position();

  log::Capture log;
  place("Bots/Bot0", point);
  advance(0.1);
  EXPECT_EQ(first.moveFSM, HiderAI::MoveFSM::sit);
  EXPECT_TRUE(first.OnTarget);
  EXPECT_FALSE(first.canMove);
  EXPECT_TRUE(component<HidePointDetector>("Points/HP0").isOccupied);
  EXPECT_EQ(component<HidePointDetector>("Points/HP0").occupant(), &object("Bots/Bot0"));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"Case Walk", "Not occupied bot Trigger"}));
  EXPECT_TRUE(object("Bots/Bot0").getComponent<Animator>()->GetBool("Crouch"));

  log.clear();
  // The state is written directly and no target is set, so this bot enters as a passer-by. That is
  // why it drives the occupant out and yet keeps moving; a bot whose own target this is would stop
  // here.
  second.moveFSM = HiderAI::MoveFSM::move;
  // Beside the first bot but still inside the box, which reaches 0.5 m from its centre.
  place("Bots/Bot1", point + glm::vec3(0.3f, 0, 0));
  advance(0.1);
  EXPECT_EQ(first.moveFSM, HiderAI::MoveFSM::move);
  EXPECT_FALSE(first.OnTarget);
  EXPECT_EQ(first.PathChangeCount, 1);
  EXPECT_TRUE(first.CurTarget);
  EXPECT_EQ(second.moveFSM, HiderAI::MoveFSM::move) << "the bot that came in is not stopped";
  EXPECT_FALSE(second.OnTarget);
  const auto said = log.messages();
  // Guards the indexing below. Just the first two messages are fixed; the displaced bot's move may
  // add more.
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "Case Walk");
  EXPECT_EQ(said[1], "occupied bot Trigger");
}

// The occupant is sent on only while it holds the point: a bot that has gone or was
// caught stays where it is, and a point it left is free to the next bot in.
TEST_F(BotsTest, APointSendsOnOnlyAnOccupantThatStillHoldsIt) {
  for (const bool caught : {false, true}) {
    SCOPED_TRACE(caught ? "occupant caught on the point" : "occupant gone 70 m away");
    // Each pass loads the scene again and looks its bots up again, so nothing from the first case
    // reaches the second.
    load(managerScene(3, templateBots(2), "[]"));
    engine.frame(kFrame);
    HiderAI& first = component<HiderAI>("Bots/Bot0");
    HiderAI& second = component<HiderAI>("Bots/Bot1");
    const glm::vec3 point = object("Points/HP0").transform().position();
    place("Bots/Bot0", point);
    advance(0.1);
    ASSERT_EQ(component<HidePointDetector>("Points/HP0").occupant(), &object("Bots/Bot0"));
    if (caught) first.Captured();
    else place("Bots/Bot0", point + glm::vec3(70, 0, 0));
    // Gives physics time to report that the bot left. At x = 90 it is also far from the other
    // points at 24 and 28, so it occupies none of them.
    advance(0.1);

    second.moveFSM = HiderAI::MoveFSM::move;
    place("Bots/Bot1", point);
    advance(0.1);
    EXPECT_EQ(first.PathChangeCount, 0) << "not sent running";
    EXPECT_EQ(first.moveFSM, caught ? HiderAI::MoveFSM::capture : HiderAI::MoveFSM::idle);
    // A caught bot still counts as the occupant, so the newcomer gets nothing and the detector
    // keeps naming the first bot.
    EXPECT_EQ(second.OnTarget, !caught) << "a point its occupant left is free";
    EXPECT_EQ(component<HidePointDetector>("Points/HP0").occupant(), caught ? &object("Bots/Bot0") : &object("Bots/Bot1"));
  }
}

// A displaced bot touching its old point on the way out is not displaced again.
TEST_F(BotsTest, ABotIsNeverSentOnByItsOwnArrival) {
  load(managerScene(3, templateBots(1), "[]"));
  engine.frame(kFrame);
  HiderAI& bot = component<HiderAI>("Bots/Bot0");
  const glm::vec3 point = object("Points/HP0").transform().position();
  place("Bots/Bot0", point);
  advance(0.1);
  // Spends the one change the test expects. Whatever the passes below add to the count would come
  // from the point reacting to its own former occupant.
  bot.FindNewPoint();
  for (int pass = 0; pass < 3; ++pass) {
    // 5 m along z is outside the box, so each return is a new entry and not a continued stay.
    place("Bots/Bot0", point + glm::vec3(0, 0, 5));
    advance(0.1);
    place("Bots/Bot0", point);
    advance(0.1);
  }
  EXPECT_EQ(bot.PathChangeCount, 1);
  EXPECT_EQ(bot.moveFSM, HiderAI::MoveFSM::move);
}

// A bot reaching its own target while another bot is there never runs on the spot:
// it takes the point once the occupant is sent on, or another while a caught bot stays.
TEST_F(BotsTest, ABotArrivingAtItsOwnTargetTakesItOrAnother) {
  for (const bool caught : {false, true}) {
    SCOPED_TRACE(caught ? "a caught bot on it" : "a hiding bot on it");
    load(managerScene(3, templateBots(2), "[]"));
    engine.frame(kFrame);
    HiderAI& first = component<HiderAI>("Bots/Bot0");
    HiderAI& second = component<HiderAI>("Bots/Bot1");
    Transform& point = object("Points/HP0").transform();
    place("Bots/Bot0", point.position());
    advance(0.1);
    if (caught) first.Captured();

    // Makes the point the second bot's own target, unlike the passer-by tests. Without it the bot
    // would have no reason to stop here.
    second.CurTarget = point;
    second.ChangeState(HiderAI::MoveFSM::move);
    place("Bots/Bot1", point.position() + glm::vec3(0.3f, 0, 0));
    advance(0.1);
    if (caught) {
      EXPECT_EQ(first.moveFSM, HiderAI::MoveFSM::capture);
      EXPECT_NE(second.CurTarget.get(), &point);
      // Needed beside the check above, because an empty target would also differ from the point.
      EXPECT_TRUE(second.CurTarget);
      EXPECT_EQ(second.moveFSM, HiderAI::MoveFSM::move);
    } else {
      EXPECT_EQ(first.PathChangeCount, 1);
      // Sending the first bot on and settling the second happen in the same contact: the newcomer
      // does not need to leave and enter again to become the occupant.
      EXPECT_TRUE(second.OnTarget);
      EXPECT_EQ(second.moveFSM, HiderAI::MoveFSM::idle);
      EXPECT_FALSE(second.canMove);
      EXPECT_EQ(component<HidePointDetector>("Points/HP0").occupant(), &object("Bots/Bot1"));
    }
  }
}

struct BudgetCase {
  int budget;
  int forcedMoves;  // displacements before the player comes
  int approaches;
  // Approaches that make the bot flee: the smaller of the approaches and the budget left after
  // forced moves. Budget 2 with 3 approaches gives 2; budget 1 with 1 forced move gives 0.
  int expectedEscapes;
};

class EscapeBudget : public BotsTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(EscapeBudget, PlayerApproachesUseTheSameBudgetAsForcedMoves) {
  const BudgetCase c = GetParam();
  load(managerScene(3, templateBots(1), "[]", 5, c.budget));
  HiderAI& bot = component<HiderAI>("Bots/Bot0");
  // Kept for all the approaches. The scene has no navmesh, so a bot told to flee changes its
  // target and count but stays here, and the player can come back to the same spot.
  const glm::vec3 at = object("Bots/Bot0").transform().position();
  SphereCollider& sensor = component<SphereCollider>("Bots/Bot0/Sensor");

  advance(9.9);
  EXPECT_FALSE(sensor.enabled()) << "the sensor waits 10 seconds";
  advance(0.2);
  EXPECT_TRUE(sensor.enabled());
  EXPECT_EQ(bot.TotalPathChangeAllow, c.budget);
  EXPECT_EQ(bot.Player, &object("Player").transform());

  for (int i = 0; i < c.forcedMoves; ++i) bot.FindNewPoint();
  for (int i = 0; i < c.approaches; ++i) {
    place("Player", at + glm::vec3(1, 0, 0));
    advance(0.1);
    // The player has to leave the sensor, or the next approach would be no new entry. 30 m is
    // meant to be well outside it.
    place("Player", at + glm::vec3(30, 0, 0));
    advance(0.1);
  }
  EXPECT_EQ(bot.PathChangeCount - c.forcedMoves, c.expectedEscapes);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeBudget,
                         ::testing::Values(BudgetCase{0, 0, 2, 0}, BudgetCase{1, 1, 2, 0}, BudgetCase{1, 0, 2, 1},
                                           BudgetCase{2, 0, 3, 2}));

TEST_F(BotsTest, AFrozenBotIgnoresThePlayerButIsCaughtWithItsPose) {
  load(managerScene(3, templateBots(1), R"(["Bots/Bot0"])", 5, 3));
  // Past the 10 seconds the sensor waits, so that a missing reaction further down comes from the
  // freeze and not from a sensor still switched off.
  advance(10.2);
  HiderAI& bot = component<HiderAI>("Bots/Bot0");
  Animator& animator = *object("Bots/Bot0").getComponent<Animator>();
  // Taken as a baseline, so the check does not rest on how many changes the bot made before the
  // freeze.
  const int changes = bot.PathChangeCount;

  HiderBotManager::Instance->FreezeBots();
  EXPECT_TRUE(bot.Freezed);
  EXPECT_FALSE(animator.enabled());
  place("Player", object("Bots/Bot0").transform().position() + glm::vec3(1, 0, 0));
  advance(0.2);
  EXPECT_EQ(bot.PathChangeCount, changes) << "a frozen bot does not flee";

  log::Capture log;
  bot.Captured();
  // The freeze had switched the animator off, so the catch has to switch it on again for the pose,
  // while the bot itself stays marked as frozen.
  EXPECT_TRUE(animator.enabled()) << "the caught pose plays at once";
  EXPECT_TRUE(bot.Freezed);
  EXPECT_TRUE(bot.isCaptured);
  EXPECT_EQ(bot.moveFSM, HiderAI::MoveFSM::capture);
  EXPECT_TRUE(animator.GetBool("Disappoint"));
  EXPECT_FALSE(animator.GetBool("Run"));
  EXPECT_EQ(object("Bots/Bot0/Body").layer(), 0);
  EXPECT_FALSE(component<SphereCollider>("Bots/Bot0/Sensor").enabled());
  EXPECT_FALSE(object("Bots/Bot0/Circle").activeSelf());
  EXPECT_FALSE(object("Bots/Bot0/MagicCircle").activeSelf());
  EXPECT_TRUE(log.contains("Captured"));
  EXPECT_TRUE(log.contains("Case capture"));
  EXPECT_EQ(HiderBotManager::Instance->foundCount(), 1);
  EXPECT_EQ(text("Canvas/Count"), "1 / 5");

  HiderBotManager::Instance->UnfreezeBots();
  EXPECT_FALSE(bot.Freezed);
  EXPECT_TRUE(bot.isCaptured) << "thawing undoes no catch";
  // Unfreezing gives motion back to bots that had it. The catch came during the freeze, so the
  // state from before it must not return.
  EXPECT_EQ(bot.moveFSM, HiderAI::MoveFSM::capture);
  EXPECT_FALSE(bot.canMove);
  EXPECT_FALSE(component<NavMeshAgent>("Bots/Bot0").enabled());
  EXPECT_TRUE(animator.enabled());
}

TEST_F(BotsTest, ThawedBotsTakeUpOnlyTheMotionTheyHadWithTheIceShownBetween) {
  load(managerScene(3, templateBots(2), R"(["Bots/Bot0", "Bots/Bot1"])", 5, 3));
  advance(3.1);  // both running to their first points
  HiderAI& runner = component<HiderAI>("Bots/Bot0");
  HiderAI& sitter = component<HiderAI>("Bots/Bot1");
  // Puts one bot at rest before the freeze, so that the same thaw can be seen on a running bot and
  // on a sitting one.
  sitter.SitMeOnPoint();
  ASSERT_TRUE(runner.canMove);

  HiderBotManager::Instance->FreezeBots();
  EXPECT_TRUE(object("Bots/Bot0/FreezeBlock").activeSelf());
  EXPECT_FALSE(runner.canMove);
  HiderBotManager::Instance->UnfreezeBots();
  HiderBotManager::Instance->UnfreezeBots();  // a second freeze's timer changes nothing
  EXPECT_FALSE(object("Bots/Bot0/FreezeBlock").activeSelf());
  EXPECT_TRUE(runner.canMove);
  EXPECT_TRUE(component<NavMeshAgent>("Bots/Bot0").enabled());
  EXPECT_FALSE(sitter.canMove) << "a bot on its point stays there";
  EXPECT_FALSE(component<NavMeshAgent>("Bots/Bot1").enabled());
  EXPECT_EQ(sitter.moveFSM, HiderAI::MoveFSM::sit);
}

TEST_F(BotsTest, DuringTheTutorialTheBotNeverFleesAndItsCatchGoesToTheTutorial) {
  // The type has to be registered before the load, since the scene text names it as a component.
  test::RecordingTutorial::registerType();
  // Replaces the finished tutorial that the fixture's constructor saved, before the scene loads.
  Preferences::Instance().setTutorial(0);
  load(test::RecordingTutorial::addedTo(managerScene(3, templateBots(1), R"(["Bots/Bot0"])", 5, 3)));
  advance(11.0);
  EXPECT_FALSE(component<SphereCollider>("Bots/Bot0/Sensor").enabled());
  // The scene grants a budget of 3, but during the tutorial the bot does not receive it, even a
  // second after the sensor's usual start.
  EXPECT_EQ(component<HiderAI>("Bots/Bot0").TotalPathChangeAllow, 0);
  component<HiderAI>("Bots/Bot0").Captured();
  EXPECT_TRUE(component<HiderAI>("Bots/Bot0").isCaptured);
  // The catch marks the bot but skips the manager's count, and the tutorial is told instead.
  EXPECT_EQ(HiderBotManager::Instance->foundCount(), 0);
  EXPECT_EQ(component<test::RecordingTutorial>("Tutorial").calls.back(), "HiderCaptured");
}

struct FindCase {
  int finds;
  bool gameOverFirst;
  // The label goes on counting past the target, as in "4 / 3", and also after a game over.
  std::string label;
  bool completes;
};

class FoundCounter : public BotsTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FoundCounter, CompletesOnceTwoSecondsAfterTheTarget) {
  const FindCase c = GetParam();
  load(managerScene(3, "", "[]", 3));
  engine.frame(kFrame);
  log::Capture log;
  if (c.gameOverFirst) GameManager::Instance->GameOver();
  for (int i = 0; i < c.finds; ++i) {
    HiderBotManager::Instance->HiderFound();
    // With three finds the target is met at 1.0 s and the loop ends at 1.5 s, before completion is
    // due at 3.0 s. With four the loop ends at 2.0 s, also too early.
    advance(0.5);
  }
  EXPECT_EQ(text("Canvas/Count"), c.label);
  EXPECT_FALSE(GameManager::Instance->isCompleted);
  advance(2.0);
  EXPECT_EQ(GameManager::Instance->isCompleted, c.completes);
  // The fourth find comes at 1.5 s. If it started a completion of its own, that would fall at 3.5
  // s, inside the 4.0 s the test runs, and the count would be 2.
  EXPECT_EQ(log.count("Level Complete Fun"), c.completes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoundCounter,
                         ::testing::Values(FindCase{3, false, "3 / 3", true}, FindCase{4, false, "4 / 3", true},
                                           FindCase{2, false, "2 / 3", false}, FindCase{3, true, "3 / 3", false}));

}  // namespace
}  // namespace lamplight::testing
