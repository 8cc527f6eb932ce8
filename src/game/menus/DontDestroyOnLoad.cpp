/*
 * Keeps the first object to awake across scene loads and destroys later ones, by a static flag
 * that is never cleared here.
 */
#include "game/menus/DontDestroyOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void DontDestroyOnLoad::describe(Describer<DontDestroyOnLoad>&) {}

void DontDestroyOnLoad::awake() {
  log::line("Dont destroy : " + object().name());
  if (!created) {
    engine().dontDestroyOnLoad(object());
    created = true;
  } else {
    engine().destroy(object());
  }
}

}  // namespace lamplight
