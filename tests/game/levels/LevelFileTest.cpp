#include "game/levels/LevelExpansion.h"
#include "game/levels/LevelFile.h"
#include "game/progress/Preferences.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"
#include "support/AssetsDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lamplight {
namespace {

using Json = nlohmann::json;

// Two rooms joined by a one-cell doorway, a low wall in the yard, and one of each
// line a hider level may hold.
constexpr const char* kHider = R"(# comment
title The Two Rooms
briefing Hide
briefing well.
role hider
time 45
room A wood peach Front room
room Y grass hedge Yard
plan
##########
#AAAA#YYY#
#AAAAYYYY#
#AAAA#Y==#
##########
end
spawn 1 2 E
sofa 2 1 S blue, 3 3 x1.5
fence 6 1 to 8 1 white
seeker 7 2 W speed 4 sight 9
patrol 1 1, 8 2
detect 2 2 2 1 goto 3 2
nogo 6 2 1 1 regain 2 3 1 1 divert 1 3
safe 8 1
)";

LevelFile parse(const std::string& text) { return parseLevelFile(text, "levels/test.level"); }

TEST(LevelFileRead, ReadsEveryLineOfAHiderLevel) {
  const LevelFile level = parse(kHider);
  EXPECT_EQ(level.title, "The Two Rooms");
  EXPECT_EQ(level.briefing, "Hide well.");
  EXPECT_EQ(level.role, 0);
  EXPECT_EQ(level.time, 45.0f);
  EXPECT_EQ(level.width(), 10);
  EXPECT_EQ(level.depth(), 5);
  ASSERT_EQ(level.rooms.size(), 2u);
  EXPECT_EQ(level.rooms[0].name, "Front room");
  EXPECT_EQ(level.rooms[1].floor, "#7cc46a");
  EXPECT_EQ(level.spawn, glm::vec2(1, 2));
  EXPECT_EQ(level.spawnHeading, 90.0f);
  // The sofa, the scaled sofa and a two-metre fence row from column 6 to 8: two panels.
  ASSERT_EQ(level.props.size(), 4u);
  EXPECT_EQ(level.props[0].heading, 180.0f);
  EXPECT_EQ(level.props[0].colour, "#4c6ef5");
  EXPECT_EQ(level.props[1].scale, 1.5f);
  EXPECT_EQ(level.props[2].kind, "fence");
  EXPECT_EQ(level.props[2].at, glm::vec2(6, 1));
  EXPECT_EQ(level.props[3].at, glm::vec2(8, 1));
  EXPECT_EQ(level.props[3].colour, "#f2f2f2");
  EXPECT_EQ(level.seekerHeading, 270.0f);
  EXPECT_EQ(level.seekerSpeed, 4.0f);
  EXPECT_EQ(level.seekerSight, 9.0f);
  EXPECT_EQ(level.patrol.size(), 2u);
  ASSERT_EQ(level.detects.size(), 1u);
  EXPECT_EQ(level.detects[0].point, glm::vec2(3, 2));
  ASSERT_EQ(level.nogos.size(), 1u);
  EXPECT_EQ(level.nogos[0].divert, glm::vec2(1, 3));
  EXPECT_EQ(level.safes.size(), 1u);
}

// Each change to the good level, and the line and words its error must carry.
TEST(LevelFileRead, EveryFaultNamesTheFileAndLine) {
  struct Case {
    std::string from, to, error;
  };
  const Case cases[] = {
      {"time 45", "time 5", "levels/test.level:6: the time must lie between 10 and 900 seconds"},
      {"time 45", "time soon", "levels/test.level:6: the time must be a number, not \"soon\""},
      {"role hider", "role ghost", "levels/test.level:5: the role is hider or seeker"},
      {"spawn 1 2 E", "spawn 1 2 up", "levels/test.level:16: a facing (N, NE, E... or degrees) must be a number"},
      {"spawn 1 2 E", "spawn 5 1 E", "levels/test.level:16: the spawn at (5, 1) stands in a wall"},
      {"spawn 1 2 E", "spawn 30 2", "levels/test.level:16: the spawn at (30, 2) lies outside the floor"},
      {"#AAAAYYYY#", "#AAAAQYYY#", "levels/test.level:12: plan column 5: 'Q' is no room"},
      {"sofa 2 1 S blue", "sofa 2 1 S tartan", "levels/test.level:17: \"tartan\" is no facing, colour or scale"},
      {"sofa 2 1 S blue,", "sofa 2 1 S blue,,", "levels/test.level:17: an empty place in the list"},
      {"safe 8 1", "hide 8 1", "levels/test.level:23: \"hide\" belongs to seeker levels"},
      {"safe 8 1", "wardrobe 8 1", "levels/test.level:23: unknown line \"wardrobe\""},
      {"room Y grass hedge Yard", "room Y grass hedge", "levels/test.level:8: expected room <letter>"},
      {"room Y grass hedge Yard", "room A grass hedge Yard", "levels/test.level:8: room A is already defined"},
      {"patrol 1 1, 8 2", "patrol 1 1", "levels/test.level:23: the seeker's patrol needs two points"},
      {"seeker 7 2 W speed 4 sight 9", "seeker 7 2 W speed 40",
       "levels/test.level:19: the seeker's speed lies between 1 and 8 m/s"},
      {"title The Two Rooms\n", "", "levels/test.level:22: the level has no \"title\" line"},
      {"end\n", "", "levels/test.level:22: the plan has no \"end\" line"},
      // The doorway walled up: the yard, its patrol point and the safe zone are cut off.
      {"#AAAAYYYY#", "#AAAA#YYY#", "levels/test.level:19: the seeker at (7, 2) cannot be walked to from the spawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = kHider;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    try {
      parse(text);
      ADD_FAILURE() << "no error";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

TEST(LevelFileRead, ASeekerLevelNeedsItsBotsHidePointsAndRoomAheadOfTheSpawn) {
  std::string seeker = kHider;
  seeker.replace(seeker.find("role hider"), 10, "role seeker\nfind 2\nmoves 1\nbots 2");
  seeker.replace(seeker.find("seeker 7 2"), std::string::npos, "hide 8 1 crouch, 8 2, 1 1\n");
  const LevelFile level = parse(seeker);
  EXPECT_EQ(level.find, 2);
  EXPECT_EQ(level.moves, 1);
  EXPECT_EQ(level.bots, 2);
  ASSERT_EQ(level.hides.size(), 3u);
  EXPECT_TRUE(level.hides[0].crouch);
  EXPECT_FALSE(level.hides[1].crouch);

  const std::pair<std::string, std::string> faults[] = {
      {"find 2", "find 3"},            // more to find than bots
      {"hide 8 1 crouch, ", "hide "},  // as many hide points as bots
      {"spawn 1 2 E", "spawn 1 2 W"},  // the bots would stand in the wall
  };
  for (const auto& [from, to] : faults) {
    std::string text = seeker;
    text.replace(text.find(from), from.size(), to);
    EXPECT_THROW(parse(text), LevelFileError) << to;
  }
}

// Expansion over the real assets' templates, the folder the game ships.
class LevelExpansionTest : public ::testing::Test {
 protected:
  LevelExpansionTest() {
    registerAllComponents();
    EXPECT_EQ(scenes.open(test::assetsDir()), "");
  }

  std::vector<const Json*> named(const Json& entry, const std::string& group) {
    std::vector<const Json*> out;
    for (const auto& child : entry["children"])
      if (child["name"] == group)
        for (const auto& item : child["children"]) out.push_back(&item);
    return out;
  }

  Engine engine;
  SceneManager& scenes = engine.service<SceneManager>();
};

TEST_F(LevelExpansionTest, WallsRunAlongThePlanWithDoorwaysBetween) {
  const LevelFile level = parse(kHider);
  const Json entry = expandLevel(level, scenes.assets());
  EXPECT_EQ(entry, expandLevel(level, scenes.assets())) << "the same file gives the same entry";

  // Tall walls: the two long sides, the two ends, the divider above and below the door
  // (the one below meets the low wall), and the low wall itself: seven runs.
  const auto walls = named(entry, "Walls");
  ASSERT_EQ(walls.size(), 7u);
  // The divider's upper run stands on column 5 from row 0 to row 1; the lower from
  // row 3 to 4; the doorway between them is 1.6 m of clear floor.
  std::vector<std::pair<float, float>> divider;  // z extents of the runs on x = 0.5
  for (const Json* wall : walls) {
    const float x = (*wall)["position"][0], z = (*wall)["position"][2], depth = (*wall)["scale"][2];
    if (std::abs(x - 0.5f) < 1e-3f) divider.push_back({z - depth / 2, z + depth / 2});
  }
  ASSERT_EQ(divider.size(), 2u);
  EXPECT_NEAR(std::max(divider[0].first, divider[1].first) - std::min(divider[0].second, divider[1].second), 1.6f, 1e-3f);

  // The low wall is a metre high and takes the yard's wall colour.
  const Json* low = walls.back();
  EXPECT_NEAR((*low)["scale"][1].get<float>(), 1.0f, 0.02f);
  EXPECT_EQ((*low)["components"][1]["color"], "#3e8e41");

  // Floors: one rectangle per room block, each in its room's floor colour.
  for (const Json* floor : named(entry, "Floors")) {
    const std::string colour = (*floor)["components"][1]["color"];
    EXPECT_TRUE(colour == "#c8955c" || colour == "#7cc46a") << colour;
  }
  // A coloured prop's Base parts are darker than its Top.
  const auto props = named(entry, "Props");
  ASSERT_EQ(props.size(), 4u);
  EXPECT_EQ((*props[0])["overrides"]["Base/MeshRenderer"]["color"], "#354dac");
  EXPECT_EQ((*props[0])["overrides"]["Top/MeshRenderer"]["color"], "#7992f8");
  EXPECT_FALSE(props[1]->contains("overrides"));
}

TEST_F(LevelExpansionTest, TheBuiltLevelSteersItsSeekerAndItsSafeZoneCanBeWalkedTo) {
  testing::TempDir dir;
  Preferences::useStore(std::make_shared<Store>(dir.path()));
  const LevelFile level = parse(kHider);
  Object* built = scenes.instantiate(expandLevel(level, scenes.assets()), nullptr, level.file);
  ASSERT_TRUE(built);
  engine.frame(1.0 / 60);
  const NavMesh* mesh = built->getComponent<NavMeshSurface>()->navMesh();
  ASSERT_TRUE(mesh);
  const glm::vec3 spawn = built->find("Spawn")->transform().position();
  EXPECT_EQ(spawn, planToWorld(level, level.spawn));
  for (const char* place : {"Zones/SafeZone1", "Patrol/Points/Wander2", "Zones/Divert1", "Zones/PlayerDetectArea/Detect1/Point"}) {
    SCOPED_TRACE(place);
    Object* target = built->find(place);
    ASSERT_TRUE(target);
    EXPECT_EQ(mesh->findPath(spawn, target->transform().position()).status, NavPathStatus::Complete);
  }
  engine.destroyImmediate(*built);
  Preferences::useStore(nullptr);
}

}  // namespace
}  // namespace lamplight
