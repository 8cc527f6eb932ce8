#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

namespace lamplight {

// Controllers are made in code and named by the scenes' Animator components.
// "Character" (every character of the game) is built in; tests and tools may add more.
void addAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller);
// Null when no controller has that name.
std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name);

}  // namespace lamplight
