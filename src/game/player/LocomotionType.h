#pragma once

#include "platform/scene_io/Describable.h"

#include <array>

namespace lamplight {

// How the character moves: turning freely toward where it walks, always facing the
// camera's way (strafing), or freely with strafing switched by a command.
enum class LocomotionType { FreeWithStrafe = 0, OnlyStrafe = 1, OnlyFree = 2 };

constexpr std::array<EnumName<LocomotionType>, 3> enumNames(LocomotionType) {
  return {{{"FreeWithStrafe", LocomotionType::FreeWithStrafe},
           {"OnlyStrafe", LocomotionType::OnlyStrafe},
           {"OnlyFree", LocomotionType::OnlyFree}}};
}

}  // namespace lamplight
