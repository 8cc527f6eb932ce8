/*
 * Holds the splash for one second in a coroutine, then loads the main menu.
 */
#include "game/menus/SplashScene.h"

#include "game/shell/SceneNames.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"

namespace lamplight {

void SplashScene::describe(Describer<SplashScene>&) {}

void SplashScene::start() { startSequence(lateStart()); }

Sequence SplashScene::lateStart() {
  // Suspends only this sequence, so frames keep running meanwhile.
  co_await wait(1.0f);
  engine().service<SceneManager>().loadScene(scenes::kMainMenu);
}

}  // namespace lamplight
