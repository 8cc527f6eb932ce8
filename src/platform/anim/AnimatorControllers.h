#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

namespace lamplight {

// Controllers are made in code, added here by the game (and by tests and tools), and
// named by the scenes' Animator components. Adding a name again replaces it.
void addAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller);
// Null when no controller has that name.
std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name);

}  // namespace lamplight
