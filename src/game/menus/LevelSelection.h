#pragma once

#include "platform/core/Component.h"
#include "platform/render/Icon.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

class Button;

// The level panel: one button per level of the chosen role, made from the template
// `LevelButton` for every level of the role's catalog (the list the match builds its
// levels from), over two pages. Levels up to
// the saved unlock can be pressed; the others are unusable and show a lock. The
// chosen level is saved before character selection opens.
class LevelSelection : public Component {
 public:
  Ref<Object> HiderLevelObj;
  Ref<Object> SeekerLevelObj;
  std::vector<Ref<Button>> Hiderlevels;  // level i + 1 at index i; made at awake
  std::vector<Ref<Button>> Seekerlevels;
  Icon lockSprite = Icon::Lock;
  bool multipleLocks = false;
  std::vector<Icon> multipleLockSprite;  // per level button, when multipleLocks is set
  Ref<Object> FakeLoading;
  Ref<Object> ModeObj;
  Ref<Object> HiderPanel1;
  Ref<Object> HiderPanel2;
  Ref<Object> SeekerPanel1;
  Ref<Object> SeekerPanel2;
  Ref<Object> HiderNextBtn;
  Ref<Object> HiderPrevBtn;
  Ref<Object> SeekerNextBtn;
  Ref<Object> SeekerPrevBtn;
  // A button with "Number" and "Title" labels and a "lock" image child.
  TemplateName LevelButton;

  static void describe(Describer<LevelSelection>& d);

  void awake() override;
  void onEnable() override;

  void btnSelectHiderLevel(int levelNum);
  void btnSelectSeekerLevel(int levelNum);
  void showHiderLevels(int id);
  void showSeekerLevels(int id);
  void btn_back();
  void EnableHiderLevels();
  void EnableSeekerLevels();
  void PlaySound();

 private:
  struct Grid {
    const Ref<Object>& page1;
    const Ref<Object>& page2;
    const Ref<Object>& nextBtn;
    const Ref<Object>& prevBtn;
  };
  Grid hiderGrid() const { return {HiderPanel1, HiderPanel2, HiderNextBtn, HiderPrevBtn}; }
  Grid seekerGrid() const { return {SeekerPanel1, SeekerPanel2, SeekerNextBtn, SeekerPrevBtn}; }

  std::vector<Ref<Button>> makeButtons(const Grid& grid, int role, const char* operation);
  void lockPass(const std::vector<Ref<Button>>& buttons, int unlocked);
  void showPage(const Grid& grid, int id);
  void leaveForCharacters();
  Sequence LoadLoading();
};

}  // namespace lamplight
