/*
 * Checks loading from JSON text to awake components, and the reading of the assets folder beneath
 * it. The fixture writes a small folder and opens it through the engine's SceneManager; its tests
 * then load scene text or instantiate a template and look at the objects that result. Failing
 * inputs sit in tables, where each must give a single error line containing the expected part, and
 * a failed scene load must leave the current scene standing. The Assets tests at the end use
 * folders of their own.
 */
#include "AssetFolder.h"
#include "Fixtures.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lamplight {
namespace {

using test::Everything;
using test::Follower;

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test while the registry is global, so when tests share a process the same
    // names are added again.
    test::registerFixtureTypes();
    folder.write("build.json", R"({"scenes": ["One"], "layers": {"8": "Player", "9": "Stealth"}, "tags": ["Bot"]})");
    folder.write("scenes/One.json", R"({"objects": []})");
    // Paths inside a template count from its own root: "Body" is a child of Bot, and the empty
    // path is Bot itself.
    folder.write("prefabs/Bot.json", R"({"name": "Bot", "tag": "Bot", "children": [
        {"name": "Body", "components": [{"type": "Everything", "count": 1, "target": ""}]},
        {"name": "Eyes", "components": [{"type": "Follower", "leader": "Body"}]}]})");
    ASSERT_EQ(scenes().open(folder.root()), "");
  }
  SceneManager& scenes() { return engine.service<SceneManager>(); }

  // Declared before the engine so that it is destroyed after it; the folder stays on disk for as
  // long as the engine lives.
  test::AssetFolder folder;
  Engine engine;
};

TEST_F(SceneLoaderTest, FillsEveryKindOfFieldBeforeAwake) {
  auto result = scenes().loadSceneText(R"({"objects": [
    {"name": "A", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
      {"type": "Everything", "flag": true, "count": 7, "ratio": 0.5, "label": "hi", "offset": [1, 0, -1],
       "tint": "#ff000080", "mood": "chase", "mask": ["Player", "Stealth"], "key": "Escape",
       "target": "B/C", "anchor": "B", "points": ["B", "B/C", null], "pair": [1, 2],
       "tuning": {"speed": 3, "steps": [1, 2]}, "spawn": "Bot"}]},
    {"name": "B", "children": [{"name": "C", "active": false}]}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  Object* a = engine.find("A");
  ASSERT_NE(a, nullptr);
  auto* e = a->getComponent<Everything>();
  // awake copies count, so 7 instead of the initial -1 or the default 0 shows that the fields were
  // filled first.
  EXPECT_EQ(e->awokenWithCount, 7);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->label, "hi");
  // The last two hex digits are alpha: 0x80 is 128, giving 128/255, or about 0.502.
  EXPECT_EQ(e->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(e->mood, test::Mood::chase);
  // Layer names become bit positions: Player is 8 and Stealth is 9, so the mask is 256 + 512 =
  // 768.
  EXPECT_EQ(e->mask.bits, (1u << 8) | (1u << 9));
  EXPECT_EQ(e->key, Key::Escape);
  // A comes before B in the text and C is inactive, so a path must resolve to objects that appear
  // later and to inactive ones.
  EXPECT_EQ(e->target->name(), "C");
  EXPECT_EQ(&e->anchor->object(), engine.find("B"));
  ASSERT_EQ(e->points.size(), 3u);
  // A null in the list keeps its place as an empty reference, which is why the size is still 3.
  EXPECT_FALSE(e->points[2]);
  EXPECT_EQ(e->tuning.steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(e->spawn.name, "Bot");
  EXPECT_EQ(a->layer(), 8);
  // Turning 90 degrees about y carries +z to +x, so this fails if the angles are taken as radians.
  EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(SceneLoaderTest, TemplatesBindTheirOwnReferencesAndTakeOverrides) {
  // An override key is the object's path within the template followed by the component type, here
  // Everything on Body.
  auto result = scenes().loadSceneText(R"({"objects": [
    {"template": "Bot", "name": "Bot1", "position": [5, 0, 0], "overrides": {"Body/Everything": {"count": 4}}},
    {"template": "Bot", "name": "Bot2"}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  Object* bot1 = engine.find("Bot1");
  ASSERT_NE(bot1, nullptr);
  EXPECT_EQ(bot1->tag(), "Bot");
  auto* body = bot1->find("Body")->getComponent<Everything>();
  // The template says 1; seeing 4 in awake means the override is applied before the component
  // wakes.
  EXPECT_EQ(body->awokenWithCount, 4);
  EXPECT_EQ(body->target.get(), bot1);  // "" is the template's root
  EXPECT_EQ(bot1->find("Eyes")->getComponent<Follower>()->leader.get(), body);
  // Bot2 still has the template's 1, so an override for one instance does not leak into the next.
  EXPECT_EQ(engine.find("Bot2")->find("Body")->getComponent<Everything>()->count, 1);
}

TEST_F(SceneLoaderTest, InstantiatedTemplatesWakeAtOnce) {
  Object& holder = engine.createObject("holder");
  Object* bot = scenes().instantiate("Bot", &holder);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->parent(), &holder);
  // No frame has run since instantiate, so the template's count of 1 can only be here if awake ran
  // inside that call.
  EXPECT_EQ(bot->find("Body")->getComponent<Everything>()->awokenWithCount, 1);
  log::Capture capture;
  // Taken as a path from prefabs/, this name leads to the build.json that SetUp wrote, so it must
  // be refused even though a file is there.
  EXPECT_EQ(scenes().instantiate("../build"), nullptr);
  EXPECT_EQ(capture.messages().size(), 1u);
}

TEST_F(SceneLoaderTest, BadScenesFailWithOneLineAndLoadNothing) {
  // Each object opens two levels, itself and its children array, on top of two for the root. After
  // 63 objects the depth is 2 + 2 * 63 = 128 at byte 13 + 63 * 27 = 1714, so the next brace, byte
  // 1715, is the first one too deep.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 10000; ++i) deep += R"({"name": "A", "children": [)";
  for (int i = 0; i < 10000; ++i) deep += "]}";
  deep += "]}";
  // Some inputs probe conversions: mood 4294967296 is 2^32, which would become 0, a valid calm, if
  // it were cut to 32 bits before the range check. The first case puts control characters in a
  // key, which must come out escaped to keep the error on one line.
  struct Case {
    std::string text;
    const char* expected;  // part of the one error line
  } cases[] = {
      {R"({"objects": [{"name": "A", "a\nb\u001b": 1}]})", R"(<t>: /objects/0/a\nb\x1b: unknown key "a\nb\x1b" of an object)"},
      {R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "<t>: byte 45: [json.exception.out_of_range.406]"},
      {deep, "<t>: byte 1715: nested deeper than 128 levels"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "ratio": -1e300}]}]})",
       "<t>: /objects/0/components/0/ratio: number out of range: -1e+300"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mood": 3}]}]})",
       "<t>: /objects/0/components/0/mood: no value numbered 3"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mood": 4294967296}]}]})",
       "<t>: /objects/0/components/0/mood: integer out of range"},
      {R"({"objects": [{"name": "A",}]})", "<t>: byte 27: "},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "<t>: /objects/0/components/0/type: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speeed": 1}]}]})",
       "<t>: /objects/0/components/0/speeed: unknown field \"speeed\" of Everything"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "7"}]}]})",
       "<t>: /objects/0/components/0/count: expected an integer, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "points": ["A", "Gone/Away"]}]}]})",
       "<t>: /objects/0/components/0/points/1: no object at \"Gone/Away\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Follower", "leader": "A"}]}]})",
       "<t>: /objects/0/components/0/leader: object \"A\" has no component of the referenced type"},
      {R"({"objects": [{"template": "../scenes/One"}]})", "<t>: /objects/0/template: no template named"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "spawn": "../../etc/passwd"}]}]})",
       "<t>: /objects/0/components/0/spawn: no template named"},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "<t>: /objects/0/layer: unknown layer \"Nowhere\""},
      {R"({"objects": [{"name": "A", "tag": "Hero"}]})", "<t>: /objects/0/tag: unknown tag \"Hero\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mood": "sleepy"}]}]})",
       "unknown value \"sleepy\" (one of: calm, alert, chase)"},
      {R"({"objects": [{"template": "Bot", "overrides": {"Legs/Everything": {}}}]})",
       "<t>: /objects/0/overrides/Legs/Everything: the template has no object \"Legs\""},
  };
  // The scene that has to survive every failed load below.
  scenes().loadSceneText(R"({"objects": [{"name": "Current"}]})");
  for (auto& c : cases) {
    auto result = scenes().loadSceneText(c.text, "<t>");
    EXPECT_FALSE(result.ok()) << c.expected;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // Stops the test here because the next line indexes the first root. Two roots would mean that
    // part of the bad scene was left behind.
    ASSERT_EQ(engine.roots().size(), 1u) << c.expected;
    EXPECT_EQ(engine.roots()[0]->name(), "Current");
  }
}

TEST(Assets, RefusesPathsThatLeaveTheFolder) {
  test::AssetFolder folder;
  Assets assets;
  folder.write("build.json", R"({"scenes": ["../../outside"]})");
  EXPECT_NE(assets.open(folder.root()).find("plain names"), std::string::npos);
  // Layer 3 is refused here, while the fixture above names layers 8 and 9 without error.
  folder.write("build.json", R"({"scenes": ["One"], "layers": {"3": "Oops"}})");
  EXPECT_NE(assets.open(folder.root()).find("/layers/3"), std::string::npos);
  folder.write("build.json", R"({"scenes": ["One"]})");
  // scenes/One.json was not written, so open does not require the listed scene files to exist.
  EXPECT_EQ(assets.open(folder.root()), "");
  std::string error;
  EXPECT_FALSE(assets.resolve("../secret.json", error));
  EXPECT_NE(error.find("leaves the assets folder"), std::string::npos);
  // Joining an absolute path to a std::filesystem::path drops the left side, so plain joining to
  // the root would not keep this one inside.
  EXPECT_FALSE(assets.resolve("/etc/passwd", error));
  EXPECT_TRUE(assets.resolve("scenes/One.json", error));
}

// Every file the folder hands out goes through the same reading: what is not a plain
// readable file, or not a JSON document the loader can hold, is one error line.
TEST(Assets, EveryFileReadIsCheckedTheSameWay) {
  test::registerFixtureTypes();
  struct Case {
    std::string file;  // written with the text below; "fifo" and "dir" make those instead
    std::string text;
    std::string expected;
  } cases[] = {
      {"build.json", R"({"scenes": ["One"], "layers": {"8": 1e999}})", "build.json: byte 41: [json.exception.out_of_range.406]"},
      {"prefabs/Bot.json", R"({"name": "Bot", "scale": [1, 1, -2e308]})", "prefabs/Bot.json: byte 38: [json.exception"},
      {"scenes/One.json", "fifo", "scenes/One.json: cannot read file"},
      {"scenes/One.json", "dir", "scenes/One.json: cannot read file"},
  };
  for (auto& c : cases) {
    test::AssetFolder folder;
    folder.write("build.json", R"({"scenes": ["One"]})");
    folder.write("scenes/One.json", R"({"objects": [{"template": "Bot"}]})");
    folder.write("prefabs/Bot.json", R"({"name": "Bot"})");
    const auto path = folder.root() / c.file;
    // Clears the way for mkfifo and create_directory, which cannot replace a regular file.
    std::filesystem::remove(path);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a reader that just opened it would hang the test.
    if (c.text == "fifo") ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else if (c.text == "dir") std::filesystem::create_directory(path);
    else folder.write(c.file, c.text);
    Engine engine;
    auto& scenes = engine.service<SceneManager>();
    std::string error = scenes.open(folder.root());
    // The error may come from either step. validateAll runs only when open reported nothing, so it
    // cannot overwrite an earlier error.
    if (error.empty()) error = scenes.validateAll();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lamplight
