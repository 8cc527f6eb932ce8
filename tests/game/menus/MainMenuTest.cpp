/*
 * Drives the main menu scene and checks what it saves, what it shows and where it leads. Each test
 * loads the real scene through the fixture, which also runs one frame, then taps named buttons,
 * presses keys or calls MainMenuUI directly, and steps the engine in 1/60 s frames until timed
 * effects have ended. Volume, pause, time scale and the sound manager outlive a scene load, so
 * several tests set them beforehand or load again to see what carries over.
 */
#include "MenuFixture.h"

#include "game/menus/DontDestroyOnLoad.h"
#include "game/menus/MainMenuUI.h"
#include "platform/core/Log.h"
#include "platform/input/Key.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace lamplight {
namespace {

using testing::MenuTest;

class MainMenu : public MenuTest {
 protected:
  // Looked up on every call, so it follows a reload. The result is dereferenced unchecked: load
  // MainMenu first.
  MainMenuUI& menu() const { return *engine.findObjectOfType<MainMenuUI>(); }
  float scaleOf(std::string_view name) const { return named(name, true)->transform().localScale().x; }
};

TEST_F(MainMenu, EachEntryCountsOnceAndEveryEighthCountLogsTheRatePrompt) {
  // A fresh install starts the count at 1, so entries 7 and 15 reach 8 and 16.
  std::vector<int> prompted;
  for (int entry = 1; entry <= 16; ++entry) {
    // A new capture for each entry, so the prompt logged at entry 7 is not found again at entry 8.
    log::Capture capture;
    load("MainMenu");
    EXPECT_EQ(Preferences::Instance().RateUs(), entry + 1);
    EXPECT_TRUE(capture.contains(std::to_string(entry + 1)));
    if (capture.contains("in rateus")) prompted.push_back(entry);
  }
  EXPECT_EQ(prompted, (std::vector<int>{7, 15}));
  restart();
  EXPECT_EQ(Preferences::Instance().RateUs(), 17) << "the count is saved";
}

TEST_F(MainMenu, EntryResumesTheSoundAndTimeAPausedMatchLeft) {
  // Sound pause and time scale belong to the run, not to a scene, so the load alone would not
  // reset them.
  AudioListener::pause = true;
  engine.clock().setTimeScale(0.0f);
  load("MainMenu");
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  EXPECT_FALSE(shown("TemporaryLoading"));
}

TEST_F(MainMenu, SavedQualityIsShownAtEntryButOnlyAppliedByItsButtons) {
  struct Case {
    int saved;
    bool low, high;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
    SCOPED_TRACE(c.saved);
    Preferences::Instance().setQuality(c.saved);
    // Level 2 is neither of the levels the buttons apply (0 and 4), so finding it unchanged shows
    // that entry left the renderer alone.
    engine.service<Renderer>().setQualityLevel(2);
    load("MainMenu");
    EXPECT_EQ(named("LowImg", true)->activeSelf(), c.low);
    EXPECT_EQ(named("HighImg", true)->activeSelf(), c.high);
    EXPECT_EQ(engine.service<Renderer>().qualityLevel(), 2) << "entry applies nothing";
  }
  // The presses build on each other, so their order matters: the level 4 and the high image
  // expected after id 7 are what id 1 left behind.
  struct Press {
    int id;
    int level, saved;
    bool low, high;
  };
  // Starting from high shown; an unknown id is saved, applied nowhere, shown nowhere.
  for (const Press p : {Press{0, 0, 0, true, false}, Press{1, 4, 1, false, true}, Press{7, 4, 7, false, true}}) {
    SCOPED_TRACE(p.id);
    menu().Quality(p.id);
    EXPECT_EQ(engine.service<Renderer>().qualityLevel(), p.level);
    EXPECT_EQ(Preferences::Instance().Quality(), p.saved);
    EXPECT_EQ(named("LowImg", true)->activeSelf(), p.low);
    EXPECT_EQ(named("HighImg", true)->activeSelf(), p.high);
  }
}

TEST_F(MainMenu, MutingHoldsAcrossScenesOfTheRun) {
  load("MainMenu");
  ASSERT_TRUE(tap("btn_Settings"));
  // Gives the settings panel time to open, since tap() only finds buttons that are active in the
  // hierarchy.
  advance(0.5);
  ASSERT_TRUE(tap("SoundOnBtn"));
  EXPECT_EQ(AudioListener::volume, 0.0f);
  EXPECT_TRUE(shown("SoundOffBtn"));
  EXPECT_FALSE(shown("SoundOnBtn"));
  load("LoadingScene");
  load("MainMenu");
  EXPECT_EQ(AudioListener::volume, 0.0f);
  // Reads each button's own flag, which holds even while a parent is inactive; shown() would need
  // the whole chain above it to be active.
  EXPECT_TRUE(named("SoundOffBtn", true)->activeSelf());
  EXPECT_FALSE(named("SoundOnBtn", true)->activeSelf());
  menu().Sound(1);
  EXPECT_TRUE(named("SoundOnBtn", true)->activeSelf());
}

TEST_F(MainMenu, BackKeyOpensTheExitPanelOncePerPressAndAgainOnlyClicks) {
  load("MainMenu");
  // heard() is false without a sound manager, so one has to exist before the first key press.
  listen();
  pressKey(Key::Escape);
  EXPECT_TRUE(heard()) << "the click";
  EXPECT_TRUE(shown("ExitBg"));
  advance(0.4);
  EXPECT_FLOAT_EQ(scaleOf("ExitPanel"), 1.0f);
  // Held down over many frames, still one press.
  ASSERT_TRUE(quiet());
  // heard() cannot tell one click from another, so the earlier click must have ended before each
  // press that is checked.
  pressKey(Key::Escape);
  EXPECT_TRUE(heard()) << "a second press clicks again";
  ASSERT_TRUE(quiet());
  // The key stays down while quiet() runs up to three seconds of frames. A click repeated on each
  // of them would keep the sound playing and fail the check.
  holdKey(Key::Escape);
  EXPECT_TRUE(heard());
  EXPECT_TRUE(quiet()) << "held down, it is still one press";
  engine.input().releaseKey(Key::Escape);
  EXPECT_FLOAT_EQ(scaleOf("ExitPanel"), 1.0f);
  EXPECT_TRUE(shown("ExitBg"));

  ASSERT_TRUE(tap("btn_ExitNo"));
  advance(0.4);
  EXPECT_FLOAT_EQ(scaleOf("ExitPanel"), 0.0f);
  EXPECT_FALSE(shown("ExitBg"));
  EXPECT_FALSE(engine.app().quitRequested());
  // Opens the panel anew after No closed it, so Yes is tried on a reopened panel.
  pressKey(Key::Escape);
  advance(0.4);
  ASSERT_TRUE(tap("btn_ExitYes"));
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MainMenu, ReopeningAPanelWhileItClosesKeepsItsBackground) {
  load("MainMenu");
  menu().SettingsEnable();
  advance(0.5);
  menu().SettingsDisable();
  // Only 12 frames into the closing, so the reopening interrupts it. The full second after that
  // outlasts the old closing, whose end would otherwise hide the background of the open panel.
  advance(0.2);
  menu().SettingsEnable();
  advance(1.0);
  EXPECT_TRUE(shown("SettingsBg"));
  EXPECT_FLOAT_EQ(scaleOf("SettingsPanel"), 1.0f);
  menu().SettingsDisable();
  advance(0.5);
  EXPECT_FALSE(shown("SettingsBg"));
  EXPECT_FLOAT_EQ(scaleOf("SettingsPanel"), 0.0f);
}

TEST_F(MainMenu, FirstClickMakesTheRunsOnlySoundManager) {
  load("MainMenu");
  // Loading the menu makes no manager by itself; the first click does.
  EXPECT_FALSE(SoundManager::Instance);
  ASSERT_TRUE(tap("btn_Settings"));
  ASSERT_TRUE(SoundManager::Instance);
  SoundManager* first = SoundManager::Instance.get();
  EXPECT_TRUE(engine.survivesLoads(first->object()));
  listen();
  for (int entry = 0; entry < 2; ++entry) {
    load("MainMenu");
    // Lets any earlier click fade out, so the sound heard after the tap is this entry's own.
    ASSERT_TRUE(quiet());
    ASSERT_TRUE(tap("btn_Settings"));
    EXPECT_TRUE(heard());
  }
  EXPECT_EQ(SoundManager::Instance.get(), first);
  EXPECT_EQ(engine.findObjectsOfType<SoundManager>().size(), 1u);
  // A second one made later destroys itself and leaves the first in place.
  engine.service<SceneManager>().instantiate("SoundManager");
  // The duplicate needs a frame to start and be removed before the managers are counted.
  engine.frame(kFrame);
  EXPECT_EQ(SoundManager::Instance.get(), first);
  EXPECT_EQ(engine.findObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(MainMenu, LinksOpenTheirAddresses) {
  std::vector<std::string> opened;
  // Records each address in tap order instead of handing it to the system.
  engine.app().setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  load("MainMenu");
  for (const char* link : {"btn_rate_Now", "btn_More_Fun", "btn_Privacy"}) ASSERT_TRUE(tap(link));
  ASSERT_EQ(opened.size(), 3u);
  // rfind with position 0 can only match at the very start, so this tests the prefix and leaves
  // the rest of the address open.
  EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
  EXPECT_EQ(opened[1].rfind("market://search?q=", 0), 0u) << opened[1];
  EXPECT_EQ(opened[2].rfind("https://", 0), 0u) << opened[2];
}

TEST_F(MainMenu, PlayShowsTheOverlayAndOpensLevelSelection) {
  load("MainMenu");
  ASSERT_TRUE(tap("btn_Play"));
  EXPECT_TRUE(shown("TemporaryLoading"));
  // The tap shows the overlay while the menu is still loaded; the scene changes in the frame that
  // follows.
  engine.frame(kFrame);
  EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MainMenu, DecorativeLinesStartMovingAfterAFifthOfASecond) {
  load("MainMenu");
  const auto& lines = menu().lines;
  ASSERT_FALSE(lines.empty());
  std::vector<glm::vec2> before;
  for (auto& line : lines) before.push_back(line->getComponent<RectTransform>()->anchoredPosition);
  // With the frame run by load() this makes 7 frames, about 0.12 s, still short of 0.2 s. The 9
  // frames after it bring the total to 16, about 0.27 s, when the lines are moving.
  advance(0.1);
  EXPECT_EQ(lines[0]->getComponent<RectTransform>()->anchoredPosition, before[0]);
  advance(0.15);
  std::vector<glm::vec2> started;
  for (auto& line : lines) started.push_back(line->getComponent<RectTransform>()->anchoredPosition);
  engine.clock().setTimeScale(0.0f);  // they go on in real time
  advance(0.3);
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i]->getComponent<RectTransform>()->anchoredPosition, started[i]) << i;
}

TEST_F(MainMenu, OnlyTheFirstObjectKeptAcrossLoadsSurvives) {
  // The flag is static and would carry over from another test, so it is reset here and again at
  // the end.
  DontDestroyOnLoad::created = false;
  log::Capture capture;
  Object& first = engine.createObject("Keeper");
  first.addComponent<DontDestroyOnLoad>();
  Object& second = engine.createObject("Other");
  second.addComponent<DontDestroyOnLoad>();
  // These references turn false once their object is destroyed, so they can be checked after the
  // load, when a plain reference to the second object would dangle.
  Ref<Object> kept(&first), dropped(&second);
  engine.frame(kFrame);
  EXPECT_TRUE(capture.contains("Dont destroy : Keeper"));
  EXPECT_TRUE(capture.contains("Dont destroy : Other"));
  load("MainMenu");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  DontDestroyOnLoad::created = false;
}

}  // namespace
}  // namespace lamplight
