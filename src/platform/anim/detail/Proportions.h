#pragma once

namespace lamplight::proportions {

// The rig's bone lengths before the look's uniform scale; clips use them to keep
// the lowest foot on the ground.
inline constexpr float kHipHeight = 0.92f;
inline constexpr float kLegJoint = 0.06f;  // from the hips down to each thigh
inline constexpr float kThigh = 0.40f;
inline constexpr float kShin = 0.40f;
inline constexpr float kSole = 0.06f;  // from the ankle down to the ground
inline constexpr float kUpperArm = 0.30f;

}  // namespace lamplight::proportions
