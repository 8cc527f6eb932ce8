/*
 * Builds the level buttons of both roles once at awake, then on each enable shows the saved role's
 * grid, opens the page that fits its unlock and locks the levels beyond it. The hider and seeker
 * methods are thin pairs over shared code, which receives a Grid of references to one role's pages
 * and arrows. A level button calls back by operation name with its level number; that number is
 * saved, and a one-frame sequence then loads character selection.
 */
#include "game/menus/LevelSelection.h"

#include "game/levels/LevelCatalog.h"
#include "game/match/Role.h"
#include "game/menus/ModeSelection.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconField.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

#include <algorithm>

namespace lamplight {


namespace {

// A page holds five levels: the second page opens once a sixth one is unlocked.
constexpr int kLevelsPerPage = 5;
constexpr float kButtonSpacing = 204.0f;
constexpr float kRowSpacing = 230.0f;

// A page slides along x only; a new slide ends the one still running.
void slideX(const Ref<Object>& page, float x) {
  // A missing page, or one without a RectTransform, is skipped.
  auto* rect = page ? page->getComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // Cancelled first, or two quick page changes would leave two tweens pulling the same page to
  // different places. The y read for the new target is left unchanged.
  page->engine().service<Tweens>().cancel(*rect);
  tweenAnchoredPosition(*rect, {x, rect->anchoredPosition.y}, 0.3f).setEase(Ease::QuadOut);
}

}  // namespace

void LevelSelection::describe(Describer<LevelSelection>& d) {
  d.field("HiderLevelObj", &LevelSelection::HiderLevelObj)
      .field("SeekerLevelObj", &LevelSelection::SeekerLevelObj)
      .field("lockSprite", &LevelSelection::lockSprite)
      .field("multipleLocks", &LevelSelection::multipleLocks)
      .field("multipleLockSprite", &LevelSelection::multipleLockSprite)
      .field("FakeLoading", &LevelSelection::FakeLoading)
      .field("ModeObj", &LevelSelection::ModeObj)
      .field("HiderPanel1", &LevelSelection::HiderPanel1)
      .field("HiderPanel2", &LevelSelection::HiderPanel2)
      .field("SeekerPanel1", &LevelSelection::SeekerPanel1)
      .field("SeekerPanel2", &LevelSelection::SeekerPanel2)
      .field("HiderNextBtn", &LevelSelection::HiderNextBtn)
      .field("HiderPrevBtn", &LevelSelection::HiderPrevBtn)
      .field("SeekerNextBtn", &LevelSelection::SeekerNextBtn)
      .field("SeekerPrevBtn", &LevelSelection::SeekerPrevBtn)
      .field("LevelButton", &LevelSelection::LevelButton);
  // makeButtons hands the first two names to its buttons as plain strings, so renaming either one
  // here means changing awake too.
  d.operation("btnSelectHiderLevel", &LevelSelection::btnSelectHiderLevel)
      .operation("btnSelectSeekerLevel", &LevelSelection::btnSelectSeekerLevel)
      .operation("showHiderLevels", &LevelSelection::showHiderLevels)
      .operation("showSeekerLevels", &LevelSelection::showSeekerLevels)
      .operation("btn_back", &LevelSelection::btn_back)
      .operation("EnableHiderLevels", &LevelSelection::EnableHiderLevels)
      .operation("EnableSeekerLevels", &LevelSelection::EnableSeekerLevels);
}

// Must run before onEnable, whose lockPass walks the lists filled here.
void LevelSelection::awake() {
  Hiderlevels = makeButtons(hiderGrid(), match::kHiderRole, "btnSelectHiderLevel");
  Seekerlevels = makeButtons(seekerGrid(), match::kSeekerRole, "btnSelectSeekerLevel");
}

// Makes one button per catalog level, in order, so that index i holds level i + 1; lockPass relies
// on this. Levels 1 to 5 go on the first page and all later ones on the second.
std::vector<Ref<Button>> LevelSelection::makeButtons(const Grid& grid, int role, const char* operation) {
  const auto& catalog = engine().service<LevelCatalog>();
  const int count = catalog.count(role);
  std::vector<Ref<Button>> buttons;
  constexpr int perPage = kLevelsPerPage;
  for (int i = 0; i < count; ++i) {
    const Ref<Object>& page = i < perPage ? grid.page1 : grid.page2;
    Object* made = page ? engine().service<SceneManager>().instantiate(LevelButton.name, page.get()) : nullptr;
    Button* button = made ? made->getComponent<Button>() : nullptr;
    if (!button) {
      log::error("level button {} could not be made from \"{}\"", i + 1, LevelButton.name);
      // Stops at the first failure instead of skipping it, since a gap would shift each later
      // button to the wrong level in lockPass. The buttons made so far are kept.
      break;
    }
    const int onPage = i < perPage ? i : i - perPage;
    made->setName("btnLevel" + std::to_string(i + 1));
    // One row on the first page; the second holds the rest, in rows.
    const int column = onPage % perPage, row = onPage / perPage;
    // Columns are centred on the page: column 0 sits at (0 - 2) * 204 = -408 and column 4 at 408.
    // Level 13 has i = 12 and onPage = 7, so column 2 and row 1, which places it at x = 0, y =
    // -230.
    if (auto* rect = made->getComponent<RectTransform>())
      rect->anchoredPosition = {(column - (perPage - 1) * 0.5f) * kButtonSpacing, -row * kRowSpacing};
    if (Object* number = made->find("Number"))
      if (auto* label = number->getComponent<Text>()) label->text = std::to_string(i + 1);
    if (Object* title = made->find("Title"))
      if (auto* label = title->getComponent<Text>()) label->text = catalog.level(role, i + 1)->title;
    // The level number travels with the call, counted from 1 as in the catalog and in the saved
    // level.
    button->onClick = {ButtonCall{Ref<Object>(&object()), operation, i + 1}};
    buttons.emplace_back(button);
  }
  return buttons;
}

void LevelSelection::onEnable() {
  // Puts the clock back to normal speed, whatever scale was set before the panel opened.
  engine().clock().setTimeScale(1.0f);
  auto& prefs = Preferences::Instance();
  if (prefs.GameState() == match::kHiderRole) {
    EnableHiderLevels();
    lockPass(Hiderlevels, prefs.HiderLevelUnlock());
  } else if (prefs.GameState() == match::kSeekerRole) {
    log::line("Seek mode");
    EnableSeekerLevels();
    lockPass(Seekerlevels, prefs.SeekerLevelUnlock());
  }
}

void LevelSelection::EnableHiderLevels() {
  setActive(HiderLevelObj, true);
  // An unlock of 5 opens the first page and 6 the second. As showPage plays the click, opening the
  // panel is heard as well.
  showHiderLevels(Preferences::Instance().HiderLevelUnlock() > kLevelsPerPage ? 1 : 0);
}

void LevelSelection::EnableSeekerLevels() {
  setActive(SeekerLevelObj, true);
  showSeekerLevels(Preferences::Instance().SeekerLevelUnlock() > kLevelsPerPage ? 1 : 0);
}

// Buttons below the unlock become usable: with 3 unlocked, indices 0 to 2 can be pressed and index
// 3 is the first locked one. An unlock of 0 or less is treated as 1.
void LevelSelection::lockPass(const std::vector<Ref<Button>>& buttons, int unlocked) {
  // Level 1 is always playable, whatever a damaged save holds.
  const int playable = std::max(unlocked, 1);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    Object* lock = buttons[i]->object().child("lock");
    const bool locked = static_cast<int>(i) > playable - 1;
    buttons[i]->interactable = !locked;
    // Whether the button can be pressed is already set above, so a button without a lock child is
    // still blocked when its level is locked.
    if (!lock) continue;
    if (!locked) {
      lock->setActive(false);
    } else if (auto* image = lock->getComponent<Image>()) {
      // Falls back to the common icon when the per-level list is shorter than the number of
      // buttons.
      image->icon = multipleLocks && i < multipleLockSprite.size() ? multipleLockSprite[i] : lockSprite;
    }
  }
}

void LevelSelection::showHiderLevels(int id) { showPage(hiderGrid(), id); }

void LevelSelection::showSeekerLevels(int id) { showPage(seekerGrid(), id); }

// Ids other than 0 and 1 move nothing but still play the click.
void LevelSelection::showPage(const Grid& grid, int id) {
  // The two pages leave to different offsets: page 1 to -1320, page 2 to 1132.
  if (id == 1) {
    slideX(grid.page1, -1320.0f);
    slideX(grid.page2, 0.0f);
    setActive(grid.nextBtn, false);
    setActive(grid.prevBtn, true);
  } else if (id == 0) {
    slideX(grid.page1, 0.0f);
    slideX(grid.page2, 1132.0f);
    setActive(grid.nextBtn, true);
    setActive(grid.prevBtn, false);
  }
  PlaySound();
}

void LevelSelection::btnSelectHiderLevel(int levelNum) {
  PlaySound();
  // Saved before the scene change starts, so the choice is already stored when the next scene
  // loads.
  Preferences::Instance().setHiderLevel(levelNum);
  leaveForCharacters();
}

void LevelSelection::btnSelectSeekerLevel(int levelNum) {
  PlaySound();
  Preferences::Instance().setSeekerLevel(levelNum);
  leaveForCharacters();
}

void LevelSelection::leaveForCharacters() {
  setActive(FakeLoading, true);
  startSequence(LoadLoading());
}

Sequence LevelSelection::LoadLoading() {
  // Waits one frame so that the FakeLoading object, switched on just before, can be drawn before
  // the load begins.
  co_await nextFrame();
  engine().service<SceneManager>().loadScene(scenes::kCharacterSelection);
}

// Both grids are switched off, whichever was open, so the next onEnable shows only the one for the
// role saved by then.
void LevelSelection::btn_back() {
  PlaySound();
  setActive(HiderLevelObj, false);
  setActive(SeekerLevelObj, false);
  object().setActive(false);
  if (ModeObj)
    if (auto* mode = ModeObj->getComponent<ModeSelection>()) mode->ShowModeButtons();
}

void LevelSelection::PlaySound() { SoundManager::clickIfPresent(); }

}  // namespace lamplight
