#include "game/levels/LevelCatalog.h"
#include "platform/scene_io/Assets.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// An assets folder with one level template and the given catalog.
class Catalog : public ::testing::Test {
 protected:
  LevelCatalog read(const std::string& catalog) {
    fs::create_directories(dir.path() / "prefabs");
    fs::create_directories(dir.path() / "levels");
    std::ofstream(dir.path() / "build.json") << R"({"scenes": ["GamePlay"]})";
    std::ofstream(dir.path() / "prefabs/Yard.json") << R"({"name": "Yard", "active": false})";
    std::ofstream(dir.path() / "levels/catalog.json") << catalog;
    Assets assets;
    EXPECT_EQ(assets.open(dir.path()), "");
    return LevelCatalog(assets);
  }

  TempDir dir;
};

constexpr const char* kYard = R"({"title": "Yard", "briefing": "Hide.", "template": "Yard"})";

TEST_F(Catalog, ListsEachRolesLevelsInOrder) {
  const auto catalog = read(std::string(R"({"hider": [)") + kYard +
                            R"(, {"title": "Shed", "briefing": "Run.", "template": "Yard"}], "seeker": [)" + kYard + "]}");
  ASSERT_EQ(catalog.error(), "");
  EXPECT_EQ(catalog.count(0), 2);
  EXPECT_EQ(catalog.count(1), 1);
  EXPECT_EQ(catalog.count(2), 0);
  ASSERT_TRUE(catalog.level(0, 2));
  EXPECT_EQ(catalog.level(0, 2)->title, "Shed");
  EXPECT_EQ(catalog.level(0, 2)->briefing, "Run.");
  EXPECT_EQ(catalog.level(0, 2)->source, "Yard");
  for (auto [role, number] : {std::pair{0, 0}, {0, 3}, {1, 2}, {-1, 1}, {2, 1}})
    EXPECT_FALSE(catalog.level(role, number)) << role << " " << number;
}

// Every fault names the file and where in it, and leaves a catalog without levels.
TEST_F(Catalog, ABrokenCatalogSaysWhereAndListsNothing) {
  const std::string yard = kYard;
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"{\"hider\": [", "levels/catalog.json: byte"},
      {"[]", "levels/catalog.json: /: expected an object"},
      {"{\"hider\": [" + yard + "], \"seeker\": [" + yard + "], \"bonus\": []}", "levels/catalog.json: /bonus: unknown key"},
      {"{\"hider\": {}, \"seeker\": [" + yard + "]}", "levels/catalog.json: /hider: expected an array of levels"},
      {"{\"hider\": [" + yard + "], \"seeker\": [{\"title\": \"Yard\", \"briefing\": \"Seek.\", \"template\": \"Gone\"}]}",
       "levels/catalog.json: /seeker/0/template: no template named \"Gone\""},
      {"{\"hider\": [{\"briefing\": \"Hide.\", \"template\": \"Yard\"}], \"seeker\": [" + yard + "]}",
       "levels/catalog.json: /hider/0: a level needs a \"title\""},
      {"{\"hider\": [{\"title\": 3, \"briefing\": \"Hide.\", \"template\": \"Yard\"}], \"seeker\": [" + yard + "]}",
       "levels/catalog.json: /hider/0/title:"},
      {"{\"hider\": [" + yard + "], \"seeker\": []}", "levels/catalog.json: /: each role needs at least one level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto catalog = read(c.text);
    EXPECT_EQ(catalog.error().rfind(c.error, 0), 0u) << catalog.error();
    EXPECT_EQ(catalog.count(0), 0);
    EXPECT_EQ(catalog.count(1), 0);
  }
}

TEST_F(Catalog, AMissingCatalogIsAnError) {
  fs::create_directories(dir.path());
  std::ofstream(dir.path() / "build.json") << R"({"scenes": ["GamePlay"]})";
  Assets assets;
  ASSERT_EQ(assets.open(dir.path()), "");
  const LevelCatalog catalog(assets);
  EXPECT_NE(catalog.error().find("levels/catalog.json"), std::string::npos) << catalog.error();
  EXPECT_EQ(catalog.count(0), 0);
}

}  // namespace
}  // namespace lamplight
