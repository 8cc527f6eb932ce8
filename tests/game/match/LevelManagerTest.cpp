/*
 * Checks which level LevelManager switches on for the saved role and level, where it puts the
 * player, and what it logs and saves back. Each test writes the preferences, loads a small scene
 * from text and runs one frame, after which the set-up is expected to be complete. Level numbers
 * start at 1, so level 2 means the second entry of the role's list and, for the player, the second
 * spawn point.
 */
#include "MatchFixture.h"

#include "game/match/LevelManager.h"
#include "platform/core/Log.h"
#include "support/RecordingTutorial.h"

#include <climits>

namespace lamplight {
namespace {

using testing::MatchTest;

// All levels start inactive, so an active one was switched on by the manager. The lists differ in
// length, and the player starts away from the three spawn points, so a move to one of them can be
// seen.
constexpr std::string_view kLevels = R"({"objects": [
  {"name": "Levels", "components": [{"type": "LevelManager",
    "HiderLevels": ["H1", "H2"], "SeekerLevels": ["S1", "S2", "S3"],
    "Player": "Player", "respawnPlayer": true, "playerSpawns": ["Spawn1", "Spawn2", "Spawn3"]}]},
  {"name": "H1", "active": false}, {"name": "H2", "active": false},
  {"name": "S1", "active": false}, {"name": "S2", "active": false}, {"name": "S3", "active": false},
  {"name": "Spawn1", "position": [1, 0, 0]},
  {"name": "Spawn2", "position": [5, 0, 2], "rotation": [0, 90, 0]},
  {"name": "Spawn3", "position": [9, 0, 9]},
  {"name": "Player", "position": [0, 3, 0]}
]})";

class LevelSetUp : public MatchTest {};

TEST_F(LevelSetUp, SwitchesOnTheSavedLevelOfTheRole) {
  // Preferences outlive a case, so each row supplies all four saved values. In most rows the two
  // roles' levels differ, which exposes a level taken from the wrong role.
  struct Case {
    const char* name;
    int role, tutorial, hiderLevel, seekerLevel;
    bool testLevel;
    // Reaches the scene only when testLevel is true; the 1 in the other rows has no effect.
    int testLevelNum;
    const char* activeLevel;  // nullptr: none
    const char* logLine;      // nullptr: none
    // The value expected after the frame: the test level row starts with 1 saved and ends with 3,
    // while the others keep what they had.
    int savedSeekerLevel;
    bool tutorialInScene = false;
  };
  const Case cases[] = {
      {"seeker level 2", 1, 1, 1, 2, false, 1, "S2", "level 2", 2},
      {"hider level 2", 0, 1, 2, 1, false, 1, "H2", "level 2", 1},
      {"test level replaces and saves", 1, 1, 1, 1, true, 3, "S3", "level 3", 3},
      {"tutorial not done", 1, 0, 1, 2, false, 1, nullptr, nullptr, 2, true},
      {"flag unset but no tutorial in the scene", 1, 0, 1, 2, false, 1, "S2", "level 2", 2},
      {"unknown role", 2, 1, 1, 2, false, 1, nullptr, nullptr, 2},
  };
  const char* all[] = {"H1", "H2", "S1", "S2", "S3"};
  test::RecordingTutorial::registerType();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& prefs = Preferences::Instance();
    prefs.setGameState(c.role);
    prefs.setTutorial(c.tutorial);
    prefs.setHiderLevel(c.hiderLevel);
    prefs.setSeekerLevel(c.seekerLevel);
    // Has to exist before the load to catch lines logged during it, and a new one per case keeps
    // earlier cases' lines out.
    log::Capture capture;
    std::string scene(kLevels);
    // The inserted text ends in a comma, so the component stays valid JSON with respawnPlayer
    // following it.
    if (c.testLevel)
      scene.replace(scene.find("\"respawnPlayer\""), 0, "\"testLevel\": true, \"testLevelNum\": " + std::to_string(c.testLevelNum) + ", ");
    load(c.tutorialInScene ? test::RecordingTutorial::addedTo(scene) : scene);
    engine.frame(kFrame);

    // Going through both roles' levels also proves that no second level is on. The null test comes
    // first because a std::string must not be built from a null pointer.
    for (const char* level : all) EXPECT_EQ(active(level), c.activeLevel && std::string(level) == c.activeLevel) << level;
    if (c.logLine) EXPECT_TRUE(capture.contains(c.logLine));
    else EXPECT_TRUE(capture.messages().empty());
    EXPECT_EQ(prefs.SeekerLevel(), c.savedSeekerLevel);
  }
}

TEST_F(LevelSetUp, PutsThePlayerOnTheLevelsSpawnPoint) {
  Preferences::Instance().setGameState(1);
  Preferences::Instance().setSeekerLevel(2);
  load(kLevels);
  engine.frame(kFrame);
  const Transform& player = named("Player")->transform();
  // Level 2 leads to Spawn2, whose position and 90 degree turn are both taken over; the small
  // tolerances allow for float rounding.
  EXPECT_NEAR(glm::distance(player.position(), glm::vec3(5, 0, 2)), 0.0f, 1e-5f);
  EXPECT_NEAR(player.eulerAngles().y, 90.0f, 1e-3f);
}

// A saved level outside the list would open a match in empty space that still pays:
// the nearest level is played and saved instead, with one warning.
TEST_F(LevelSetUp, ASavedLevelOutsideTheListPlaysAndSavesTheNearestLevel) {
  // Covers one past each end of the list and values far beyond. INT_MIN matters because
  // subtracting 1 from it, as turning a level into an index would, overflows unless the range is
  // checked first.
  struct Case {
    int saved;
    const char* level;
    int played;
    glm::vec3 spawn;
  } cases[] = {
      {4, "S3", 3, {9, 0, 9}},
      {99, "S3", 3, {9, 0, 9}},
      {0, "S1", 1, {1, 0, 0}},
      {INT_MIN, "S1", 1, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Preferences::Instance().setGameState(1);
    // Written anew for each case, since the one before left its corrected level saved.
    Preferences::Instance().setSeekerLevel(c.saved);
    log::Capture capture;
    load(kLevels);
    engine.frame(kFrame);
    for (const char* level : {"S1", "S2", "S3"}) EXPECT_EQ(active(level), std::string(level) == c.level) << level;
    EXPECT_EQ(Preferences::Instance().SeekerLevel(), c.played);
    EXPECT_EQ(named("Player")->transform().position(), c.spawn);
    const std::string warning = "saved level " + std::to_string(c.saved) + " is not one of the 3 levels; playing level " +
                                std::to_string(c.played);
    EXPECT_EQ(capture.count(warning), 1u);
    EXPECT_TRUE(capture.contains("level " + std::to_string(c.played)));
  }
}

}  // namespace
}  // namespace lamplight
