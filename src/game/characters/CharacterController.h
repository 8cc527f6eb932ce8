#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string_view>

namespace lamplight {

inline constexpr std::string_view kCharacterController = "Character";

// The state machine of every character, player's and bots'.
//
// Parameters: the bools "Idle", "Run", "Crouch", "Disappoint", "Victory" and the
// trigger "Wave" that the bots and match code set; the locomotion floats
// "InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance" and bools
// "IsGrounded" (true by default), "IsStrafing", "IsSprinting".
//
// States: "Locomotion" (the default: idle, walk, run and sprint blended by
// InputMagnitude at 0, 0.5, 1 and 1.5), "Strafe" (while IsStrafing and not
// IsSprinting: walks, runs and side steps placed by InputHorizontal and
// InputVertical), "Idle", "Run", "Crouch" (crouched idle and
// walk by InputMagnitude at 0 and 0.5), "Jump" and "JumpMove" (entered by
// cross-fading from code), "Airborne", "Victory", "Disappointed" and "Wave".
std::shared_ptr<const AnimatorController> makeCharacterController();

}  // namespace lamplight
