#pragma once

#include "platform/core/Component.h"

namespace lamplight {

// What the match, the bots and the power-up panel tell the tutorial of their scene.
// The tutorial's behaviour (in the menus) derives from this, so the libraries below
// it reach it without depending on it.
class TutorialSteps : public Component {
 public:
  static inline Ref<TutorialSteps> Instance;

  // In place of the match's opening.
  virtual void StartTutorial() = 0;
  // The tutorial's hider bot was caught.
  virtual void HiderCaptured() = 0;
  // The power-up panel finished sliding open.
  virtual void FeaturePanelOpened() = 0;
};

// True while a tutorial runs: the saved flag is not exactly 1 and the scene has a
// tutorial. A scene without one plays as a match whatever the flag holds, so nothing
// ever waits for a tutorial that is not there.
bool tutorialRunning();

}  // namespace lamplight
