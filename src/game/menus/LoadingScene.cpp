#include "game/menus/LoadingScene.h"

#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetTweens.h"

namespace lamplight {

void LoadingScene::describe(Describer<LoadingScene>& d) {
  d.field("LoadingBar", &LoadingScene::LoadingBar);
  d.operation("LateStart", &LoadingScene::LateStart);
}

void LoadingScene::start() {
  // A match left paused, or the tutorial's fade, may have stopped time.
  engine().clock().setTimeScale(1.0f);
  if (!LoadingBar) return LateStart();
  tweenFill(*LoadingBar, 1.0f, 1.0f).onComplete([self = Ref<LoadingScene>(this)] {
    if (self) self->LateStart();
  });
}

void LoadingScene::LateStart() {
  // Only a flag of exactly 1 counts as finished: any other stored value would open
  // a match that waits for a tutorial it does not have.
  const bool tutorialDone = Preferences::Instance().Tutorial() == 1;
  engine().service<SceneManager>().loadScene(tutorialDone ? scenes::kGamePlay : scenes::kTutorialScene);
}

}  // namespace lamplight
