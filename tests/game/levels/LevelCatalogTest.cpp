/*
 * Builds level catalogs from a temporary assets folder and checks the levels listed for each role,
 * and the error and empty list that a fault leaves. The fixture's read writes the folder, opens it
 * and returns the catalog, which the tests question by role and number. Role 0 is the hider and 1
 * the seeker, and level numbers start at 1.
 */
#include "game/levels/LevelCatalog.h"
#include "platform/scene_io/Assets.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Other level texts are made from this one by replacing exact phrases. If a phrase such as "time
// 30" is reworded here, find returns npos and replace throws.
constexpr const char* kYard = R"(title The Yard
briefing Hide.
role hider
time 30
room Y grass hedge Yard
plan
######
#YYYY#
#YYYY#
######
end
spawn 1 1 E
seeker 4 2
patrol 1 2, 4 1
)";

// An assets folder with the given catalog and two level files, one per role.
class Catalog : public ::testing::Test {
 protected:
  LevelCatalog read(const std::string& catalog) {
    // Comes first because an ofstream does not create missing folders. Each stream below is a
    // temporary that closes at the end of its statement, so the files are complete before they are
    // opened as assets.
    fs::create_directories(dir.path() / "levels");
    std::ofstream(dir.path() / "build.json") << R"({"scenes": ["GamePlay"]})";
    std::ofstream(dir.path() / "levels/yard.level") << kYard;
    std::string shed = kYard;
    shed.replace(shed.find("The Yard"), 8, "The Shed");
    shed.replace(shed.find("role hider"), 10, "role seeker\nfind 1\nbots 1");
    // Replaces everything from the seeker line to the end, which drops the patrol as well and
    // leaves hide points in their place.
    shed.replace(shed.find("seeker 4 2"), std::string::npos, "hide 4 2, 4 1\n");
    std::ofstream(dir.path() / "levels/shed.level") << shed;
    std::ofstream(dir.path() / "levels/catalog.json") << catalog;
    Assets assets;
    EXPECT_EQ(assets.open(dir.path()), "");
    return LevelCatalog(assets);
  }

  TempDir dir;
};

TEST_F(Catalog, ListsEachRolesLevelsInOrderWithTheirTexts) {
  const auto catalog = read(R"({"hider": ["yard.level", "yard.level"], "seeker": ["shed.level"]})");
  ASSERT_EQ(catalog.error(), "");
  EXPECT_EQ(catalog.count(0), 2);
  EXPECT_EQ(catalog.count(1), 1);
  // A role that does not exist counts as having no levels.
  EXPECT_EQ(catalog.count(2), 0);
  ASSERT_TRUE(catalog.level(1, 1));
  EXPECT_EQ(catalog.level(1, 1)->title, "The Shed");
  EXPECT_EQ(catalog.level(0, 2)->briefing, "Hide.");
  EXPECT_EQ(catalog.level(0, 2)->file, "levels/yard.level");
  // The plan is 6 by 4 metres round the origin; cell (1, 1) is 1.5 m west, 0.5 m north.
  EXPECT_EQ(catalog.level(0, 1)->extent, glm::vec2(6, 4));
  // Taken at the middle of the cell: x = 1.5 - 6 / 2 = -1.5 and z = 4 / 2 - 1.5 = 0.5, as rows run
  // south while z grows north.
  EXPECT_EQ(catalog.level(0, 1)->spawn, glm::vec3(-1.5f, 0, 0.5f));
  // Role and number pairs just outside the lists: number 0, one past the last for each role, and
  // roles -1 and 2.
  for (auto [role, number] : {std::pair{0, 0}, {0, 3}, {1, 2}, {-1, 1}, {2, 1}})
    EXPECT_FALSE(catalog.level(role, number)) << role << " " << number;
}

// Every fault names the file and where in it, and leaves a catalog without levels.
TEST_F(Catalog, ABrokenCatalogSaysWhereAndListsNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"hider\": [", "levels/catalog.json: byte"},
      {"[]", "levels/catalog.json: /: expected an object"},
      {R"({"hider": ["yard.level"], "seeker": ["shed.level"], "bonus": []})", "levels/catalog.json: /bonus: unknown key"},
      {R"({"hider": {}, "seeker": ["shed.level"]})", "levels/catalog.json: /hider:"},
      {R"({"hider": ["yard.level"], "seeker": ["gone.level"]})", "levels/gone.level: cannot read file"},
      {R"({"hider": ["yard.level"], "seeker": ["../../secret.level"]})", "levels/../../secret.level: path leaves"},
      {R"({"hider": ["yard.level"], "seeker": ["yard.level"]})",
       "levels/catalog.json: /seeker/0: levels/yard.level is a level of the other role"},
      {R"({"hider": ["yard.level"], "seeker": []})", "levels/catalog.json: /: each role needs at least one level"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const auto catalog = read(text);
    // rfind from position 0 can match only at the start, so the expected text is a prefix and
    // details after it, such as the byte offset, are left open.
    EXPECT_EQ(catalog.error().rfind(error, 0), 0u) << catalog.error();
    // Holds even where the hider list is sound: one fault empties both roles.
    EXPECT_EQ(catalog.count(0), 0);
    EXPECT_EQ(catalog.count(1), 0);
  }
}

TEST_F(Catalog, AFaultInALevelFileNamesItsLine) {
  fs::create_directories(dir.path() / "levels");
  std::string broken = kYard;
  broken.replace(broken.find("time 30"), 7, "time soon");
  // Written before read, which adds its own files to the same folder and leaves this one alone.
  // The time is the fourth line of the text, hence the 4 in the error.
  std::ofstream(dir.path() / "levels/broken.level") << broken;
  const auto catalog = read(R"({"hider": ["broken.level"], "seeker": ["shed.level"]})");
  EXPECT_EQ(catalog.error(), "levels/broken.level:4: the time must be a number, not \"soon\"");
}

}  // namespace
}  // namespace lamplight
