#pragma once

#include "platform/core/Component.h"

namespace lamplight {

template <class T>
class Describer;

// The role screen: two role buttons that slide in, and out again once a role is
// chosen, before the level panel opens.
class ModeSelection : public Component {
 public:
  Ref<Object> LevelSelect;  // the level panel; inactive while the role buttons show
  Ref<Object> BtnHider;
  Ref<Object> BtnSeeker;

  static void describe(Describer<ModeSelection>& d);

  void start() override;

  void Hider();
  void Seeker();
  void Back();
  void ShowModeButtons();
  void HideModeButtons();
  void PlaySound();

 private:
  void choose(int role);
};

}  // namespace lamplight
