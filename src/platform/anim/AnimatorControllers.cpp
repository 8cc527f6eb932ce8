/*
 * Holds one program-wide map from name to shared controller, which both functions reach through
 * controllers().
 */
#include "platform/anim/AnimatorControllers.h"

#include <map>

namespace lamplight {

namespace {

using ControllerMap = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

// The map is built on first use, so it is ready even for a caller that runs during static
// initialisation.
ControllerMap& controllers() {
  static ControllerMap all;
  return all;
}

}  // namespace

void addAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller) {
  controllers()[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name) {
  auto found = controllers().find(name);
  return found == controllers().end() ? nullptr : found->second;
}

}  // namespace lamplight
