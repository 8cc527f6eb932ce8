#include "MatchFixture.h"
#include "support/AssetsDir.h"

#include "game/bots/HidePointDetector.h"
#include "game/bots/HiderAI.h"
#include "game/bots/HiderBotManager.h"
#include "game/bots/LifeSaver.h"
#include "game/bots/SeekerBotAI.h"
#include "game/bots/SeekerPointDetector.h"
#include "game/levels/LevelCatalog.h"
#include "game/levels/MapFraming.h"
#include "game/bots/ConeTint.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelMechanism.h"
#include "game/match/LevelTime.h"
#include "game/player/FollowCameraRig.h"
#include "platform/audio/AudioListener.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Ui.h"
#include "platform/ui/PointerControl.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::MatchTest;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped gameplay scene, with its level templates, from the real assets.
class GamePlayScene : public MatchTest {
 protected:
  void openGamePlay() {
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(test::assetsDir()), "");
    auto result = scenes.loadSceneText(readFile(test::assetsDir() / "scenes/GamePlay.json"), "scenes/GamePlay.json");
    ASSERT_TRUE(result.ok()) << result.error;
  }
  // The match opens with its briefing; the tests play on from its close.
  void closeBriefing() { tap("btnCloseBriefing"); }

  // Every level of the catalog, by the name the scene gives its object.
  std::vector<std::string> levels() {
    std::vector<std::string> names;
    auto& catalog = engine.service<LevelCatalog>();
    for (int n = 1; n <= catalog.count(0); ++n) names.push_back("HiderLevel" + std::to_string(n));
    for (int n = 1; n <= catalog.count(1); ++n) names.push_back("SeekerLevel" + std::to_string(n));
    return names;
  }

  // The sandbox's interstitial over the result panels, closed once its button works.
  void closeInterstitial() {
    ASSERT_TRUE(engine.find("SandboxAd"));
    advance(2.1);
    tap("AdClose");
    EXPECT_FALSE(engine.find("SandboxAd"));
  }

};

TEST_F(GamePlayScene, ASeekerMatchOpensTheSavedLevelAndItsScreensWork) {
  AudioListener::volume = 1.0f;
  Preferences::Instance().setGameState(1);
  Preferences::Instance().setSeekerLevel(2);
  Preferences::Instance().setCoins(40);
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  closeBriefing();
  for (const auto& level : levels()) EXPECT_EQ(active(level), level == "SeekerLevel2") << level;
  EXPECT_EQ(text("Coinstxt"), "40 $");
  EXPECT_FALSE(active("pnPleaseWait"));
  EXPECT_EQ(text("CounterText"), "10");

  ASSERT_TRUE(HiderBotManager::Instance);
  const auto* mechanism = named("SeekerLevel2")->getComponentInChildren<LevelMechanism>();
  ASSERT_TRUE(mechanism);
  const int toFind = mechanism->NoOfHidertoWin;
  EXPECT_EQ(HiderBotManager::Instance->noOfHidersToWin, toFind);

  advance(12.2);
  // The hider bots ran to their hide points during the countdown.
  int hidden = 0;
  for (auto* point : engine.findObjectsOfType<HidePointDetector>()) hidden += point->isOccupied ? 1 : 0;
  EXPECT_EQ(hidden, static_cast<int>(engine.findObjectsOfType<HiderAI>().size()));
  EXPECT_GE(hidden, toFind);
  EXPECT_TRUE(active("FindCounter"));
  EXPECT_EQ(text("FindCounterText"), "0 / " + std::to_string(toFind));
  EXPECT_TRUE(active("SeekerControls"));
  EXPECT_TRUE(active("PlayerSeekerCam"));
  EXPECT_FALSE(active("HidingWaitCam"));
  EXPECT_TRUE(active("MapImg"));
  auto* map = named("MapImg")->getComponent<RawImage>();
  ASSERT_TRUE(map->source);
  EXPECT_TRUE(map->source->renderTexture());
  EXPECT_EQ(text("TimerText"), match::levelTimeText(mechanism->TimeInSeconds));

  // The chosen character stands on the level's floor at its spawn point and walks
  // with the on-screen stick once the controls are shown.
  Object* seeker = named("Seeker0");
  EXPECT_TRUE(seeker->activeInHierarchy());
  const glm::vec3 start = seeker->transform().position();
  const glm::vec3 spawn = engine.service<LevelCatalog>().level(1, 2)->spawn;
  EXPECT_NEAR(glm::distance(glm::vec2(start.x, start.z), glm::vec2(spawn.x, spawn.z)), 0.0f, 0.3f);
  EXPECT_NEAR(start.y, 0.0f, 0.1f);
  engine.input().setAxis("Vertical", 1.0f);
  advance(1.5);
  engine.input().setAxis("Vertical", 0.0f);
  EXPECT_GT(glm::distance(seeker->transform().position(), start), 0.5f);

  tap("btn_pause");
  EXPECT_TRUE(active("pnPause"));
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  // The pause puts an interstitial over its panel, closable after 2 s of real time.
  ASSERT_NO_FATAL_FAILURE(closeInterstitial());
  tap("SoundOnBtn");
  EXPECT_EQ(AudioListener::volume, 0.0f);
  tap("SoundOffBtn");
  EXPECT_EQ(AudioListener::volume, 1.0f);
  tap("btn_QualityHigh");
  EXPECT_EQ(Preferences::Instance().Quality(), 1);
  EXPECT_TRUE(active("HighImg"));
  EXPECT_FALSE(active("LowImg"));
  tap("btn_resume");
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  EXPECT_TRUE(active("pnGamePlay"));

  timer().totalTime = 0.3f;
  advance(2.6);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_FALSE(active("SeekerControls"));
  ASSERT_NO_FATAL_FAILURE(closeInterstitial());
  tap("btn_Replay");
  EXPECT_EQ(engine.service<SceneManager>().activeSceneName(), "LoadingScene");
}

TEST_F(GamePlayScene, TwoThumbsWalkWithTheStickWhileTheLookPadTurnsTheCamera) {
  Preferences::Instance().setGameState(1);
  Preferences::Instance().setSeekerLevel(2);  // open floor ahead of the spawn point
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  closeBriefing();
  advance(12.2);
  ASSERT_TRUE(active("SeekerControls"));
  // The stick's centre in canvas units, where a script finger lands.
  Object* stick = nullptr;
  for (auto* joystick : engine.findObjectsOfType<Joystick>())
    if (joystick->object().activeInHierarchy() && joystick->object().name() == "Joystick") stick = &joystick->object();
  ASSERT_TRUE(stick);
  const Ui& ui = engine.service<Ui>();
  const Placement root = ui.rootPlacement();
  const glm::vec2 centre = (ui.placementOf(*stick)->screenRect().center() - root.offset) / root.scale;
  auto* rig = engine.findObjectOfType<FollowCameraRig>();
  ASSERT_TRUE(rig);
  Object* seeker = named("Seeker0");

  // The left thumb holds the stick forward; the right one drags the look pad meanwhile.
  const double t = engine.clock().unscaledTime();
  std::ostringstream script;
  script << t + 0.05 << " down 0 " << centre.x << " " << centre.y << "\n"
         << t + 0.1 << " move 0 " << centre.x << " " << centre.y + 60 << "\n"
         << t + 0.2 << " drag LookPad 400 0 1.5\n"
         << t + 2.0 << " up 0\n";
  auto& player = engine.service<ScriptPlayer>();
  player.play(Script::parse(script.str(), "thumbs"));
  advance(0.2);
  int both = 0;
  for (int frame = 0; frame < 90; ++frame) {
    const glm::vec3 before = seeker->transform().position();
    const float yaw = rig->yaw();
    engine.frame(kFrame);
    const bool walked = glm::distance(seeker->transform().position(), before) > 1e-4f;
    const bool turned = std::abs(rig->yaw() - yaw) > 1e-3f;
    both += walked && turned ? 1 : 0;
  }
  // Frames without a physics step move nobody, so not every one of the 90 counts.
  EXPECT_GE(both, 60) << "frames in which the character walked and the camera turned";
  advance(0.5);
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(player.failures(), 0);
  EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
}

TEST_F(GamePlayScene, TheSeekersLampCatchesAHiderBotInSight) {
  Preferences::Instance().setGameState(1);
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  closeBriefing();
  advance(12.2);
  // The hider hidden furthest from the others, so the lamp catches it alone.
  HidePointDetector* point = nullptr;
  float loneliest = -1.0f;
  const auto points = engine.findObjectsOfType<HidePointDetector>();
  for (auto* candidate : points) {
    if (!candidate->occupant()) continue;
    float nearest = 1e9f;
    for (auto* other : points)
      if (other != candidate && other->occupant())
        nearest = std::min(nearest, glm::distance(other->transform().position(), candidate->transform().position()));
    if (nearest > loneliest) {
      loneliest = nearest;
      point = candidate;
    }
  }
  ASSERT_TRUE(point);
  // Stand 2.5 m from the hidden bot, where nothing of the level stands between the
  // lamp and the bot, and look at it.
  const glm::vec3 bot = point->occupant()->find("Body")->transform().position();
  auto& physics = engine.service<Physics>();
  std::optional<glm::vec3> spot;
  for (int heading = 0; heading < 360 && !spot; heading += 30) {
    const float radians = glm::radians(static_cast<float>(heading));
    const glm::vec3 feet = glm::vec3(bot.x, 0.0f, bot.z) + 2.5f * glm::vec3(std::sin(radians), 0.0f, std::cos(radians));
    const glm::vec3 lamp = feet + glm::vec3(0.0f, 1.1f, 0.0f);
    if (!physics.linecast(lamp, bot, LayerMask::of(0)) && !physics.overlapSphere(feet + glm::vec3(0, 1, 0), 0.5f, LayerMask::of(0)).size())
      spot = feet;
  }
  ASSERT_TRUE(spot) << "no clear view of the bot hidden at " << point->object().name();
  Object* seeker = named("Seeker0");
  seeker->transform().setPosition(*spot);
  seeker->transform().lookAt(glm::vec3(bot.x, spot->y, bot.z));
  advance(0.5);
  EXPECT_EQ(HiderBotManager::Instance->foundCount(), 1);
  EXPECT_EQ(text("FindCounterText"), "1 / 3");
  // The catch is celebrated: the pop-up, stars at the bot, the lamp's cone flaring red.
  Object* popup = engine.find("Canvas/pnGamePlay/CatchFeedback/FoundText");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->activeInHierarchy());
  EXPECT_EQ(text("FoundText"), "Found 1/3!");
  EXPECT_GT(named("CatchBurst")->getComponent<ParticleSystem>()->particleCount(), 0u);
  EXPECT_TRUE(seeker->getComponentInChildren<ConeTint>()->alert());
  advance(2.0);
  EXPECT_FALSE(popup->activeInHierarchy());
  EXPECT_FALSE(seeker->getComponentInChildren<ConeTint>()->alert());
}

TEST_F(GamePlayScene, AHiderWhoOutlastsTheTimerMovesOnToTheNextLevel) {
  Preferences::Instance().setGameState(0);
  Preferences::Instance().setCurrentPlayer(3);
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  closeBriefing();
  EXPECT_TRUE(active("HiderLevel1"));
  EXPECT_TRUE(active("HidingWaitText"));
  EXPECT_TRUE(active("Hider3"));
  EXPECT_EQ(named("PlayerHiderCam")->getComponent<FollowCameraRig>()->anchor.get(), &named("Hider3")->transform());
  ASSERT_TRUE(SeekerBotAI::Instance);
  EXPECT_FALSE(SeekerBotAI::Instance->Player);
  advance(7.2);
  // The seeker bot hunts the character in play from the moment the controls show.
  EXPECT_EQ(SeekerBotAI::Instance->Player.get(), &named("Hider3")->transform());
  EXPECT_TRUE(SeekerBotAI::Instance->SeekerLight->activeInHierarchy());
  EXPECT_TRUE(active("HiderControls"));
  EXPECT_TRUE(active("CrouchBtn"));
  // The level's own detect areas are the ones switched on.
  EXPECT_EQ(manager().PlayerDetectArea.get(), named("HiderLevel1")->find("Level/Zones/PlayerDetectArea"));
  EXPECT_TRUE(manager().PlayerDetectArea->activeInHierarchy());

  timer().totalTime = 0.2f;
  advance(1.5);
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_EQ(text("RewardText"), "1000");
  EXPECT_EQ(Preferences::Instance().HiderLevelUnlock(), 2);
  // Level 1 is odd: the store's review dialog asks for a rating; 2 s after the
  // panel the level-complete interstitial covers both.
  EXPECT_TRUE(engine.find("ReviewDialog"));
  advance(2.0);
  ASSERT_NO_FATAL_FAILURE(closeInterstitial());
  tap("ReviewNotNow");
  tap("nextButton");
  EXPECT_EQ(Preferences::Instance().HiderLevel(), 2);
}

TEST_F(GamePlayScene, TheLevelListsAndTheirSpawnsComeFromTheCatalog) {
  Preferences::Instance().setGameState(0);
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  auto& catalog = engine.service<LevelCatalog>();
  ASSERT_EQ(catalog.error(), "");
  EXPECT_EQ(catalog.check(engine.service<SceneManager>()), "");
  auto* manager = engine.findObjectOfType<LevelManager>();
  ASSERT_TRUE(manager);
  for (int role : {0, 1}) {
    SCOPED_TRACE(role);
    EXPECT_GE(catalog.count(role), 2);
    EXPECT_EQ(manager->levelCount(role), catalog.count(role));
    for (int n = 1; n <= catalog.count(role); ++n) {
      EXPECT_FALSE(catalog.level(role, n)->title.empty());
      EXPECT_FALSE(catalog.level(role, n)->briefing.empty());
    }
  }
  // The hider plays, so the spawns are those of the hider levels, one per level.
  ASSERT_EQ(manager->playerSpawns.size(), static_cast<size_t>(catalog.count(0)));
  for (size_t i = 0; i < manager->playerSpawns.size(); ++i)
    EXPECT_EQ(manager->playerSpawns[i].get(), named("HiderLevel" + std::to_string(i + 1))->find("Spawn"));
}

// Every place a bot is sent to or a player must reach lies on walkable ground that a
// path joins to the level's spawn: hide points, patrol and detect points, safe zones.
TEST_F(GamePlayScene, EveryPlaceOfEveryLevelCanBeWalkedToFromTheSpawn) {
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  for (const auto& name : levels()) {
    SCOPED_TRACE(name);
    Object* level = named(name);
    level->setActive(true);
    auto* surface = level->getComponentInChildren<NavMeshSurface>();
    ASSERT_TRUE(surface);
    const NavMesh* mesh = surface->navMesh();
    ASSERT_TRUE(mesh);
    const glm::vec3 spawn = level->find("Spawn")->transform().position();
    std::vector<Transform*> places;
    for (auto* point : level->getComponentsInChildren<HidePointDetector>(true)) places.push_back(&point->transform());
    for (auto* point : level->getComponentsInChildren<SeekerPointDetector>(true)) places.push_back(&point->transform());
    for (auto* zone : level->getComponentsInChildren<LifeSaver>(true)) places.push_back(&zone->transform());
    EXPECT_GE(places.size(), 6u);
    for (Transform* place : places) {
      const NavPath path = mesh->findPath(spawn, place->position());
      EXPECT_EQ(path.status, NavPathStatus::Complete) << place->object().path();
    }
    level->setActive(false);
  }
}

// The map camera frames the whole plan of the level in play, the tops of its walls
// included, and no more than a margin beyond it, from the smallest plan to the largest;
// so does the wide main camera from the point above the level the screenshots' view
// from above stands at.
TEST_F(GamePlayScene, TheMapAndTheViewFromAboveShowTheWholePlanOfEveryLevel) {
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.frame(kFrame);
  auto& catalog = engine.service<LevelCatalog>();
  Object* mapCam = named("MapCam");
  ASSERT_TRUE(mapCam);
  auto* camera = mapCam->getComponent<Camera>();
  ASSERT_TRUE(camera);
  // The hider's follow camera, on for the level's whole run as in a match.
  Object* wideCam = named("PlayerHiderCam");
  ASSERT_TRUE(wideCam);
  wideCam->setActive(true);
  Camera* wide = wideCam->getComponent<Camera>();
  ASSERT_TRUE(wide);
  // The largest share of the half picture a corner of the plan takes, each corner
  // checked to lie in front of the camera and inside its picture.
  auto framing = [](const Camera& lens, glm::vec2 extent) {
    const glm::vec2 picture = lens.destinationSize();
    float widest = 0.0f;
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const glm::vec3 s = lens.worldToScreenPoint({x * extent.x, 3.0f, z * extent.y});
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GE(s.x, 0.0f);
        EXPECT_LE(s.x, picture.x);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_LE(s.y, picture.y);
        widest = std::max({widest, std::abs(s.x - picture.x / 2) / (picture.x / 2), std::abs(s.y - picture.y / 2) / (picture.y / 2)});
      }
    return widest;
  };
  for (const auto& name : levels()) named(name)->setActive(false);
  EXPECT_FALSE(MapFraming::abovePlayedLevel(engine, 60.0f, 1.0f, 1.0f)) << "no level in play";
  for (const auto& name : levels()) {
    SCOPED_TRACE(name);
    const bool hider = name.rfind("HiderLevel", 0) == 0;
    const glm::vec2 extent = catalog.level(hider ? 0 : 1, std::stoi(name.substr(hider ? 10 : 11)))->extent;
    named(name)->setActive(true);
    mapCam->setActive(true);
    EXPECT_GT(framing(*camera, extent), 0.85f) << "the plan fills too little of the map";
    mapCam->setActive(false);
    const glm::vec2 screen = wide->destinationSize();
    ASSERT_GT(screen.x, screen.y * 1.5f) << "a wide picture";
    const auto above = MapFraming::abovePlayedLevel(engine, wide->fieldOfView, screen.x / screen.y, 1.0f);
    ASSERT_TRUE(above);
    wide->transform().setPositionAndRotation(*above, quatFromEuler({90.0f, 0.0f, 0.0f}));
    EXPECT_GT(framing(*wide, extent), 0.85f) << "the plan fills too little of the view from above";
    named(name)->setActive(false);
  }
}

// docs/SCENES.md lists every tappable object of the scene, and only those.
TEST_F(GamePlayScene, TheScenesPageListsEveryTappableObject) {
  const std::string page = readFile(test::assetsDir() / "../docs/SCENES.md");
  const auto section = page.find("## GamePlay");
  ASSERT_NE(section, std::string::npos);
  const auto end = page.find("\n## ", section + 1);
  const std::string gamePlay = page.substr(section, end == std::string::npos ? std::string::npos : end - section);
  std::set<std::string> listed;
  const std::regex row(R"(\n\| `([A-Za-z_0-9]+)` \|)");
  for (auto it = std::sregex_iterator(gamePlay.begin(), gamePlay.end(), row); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);

  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  std::set<std::string> tappable;
  for (auto* control : engine.findObjectsOfType<PointerControl>(true)) tappable.insert(control->object().name());
  EXPECT_EQ(listed, tappable);
}

}  // namespace
}  // namespace lamplight
