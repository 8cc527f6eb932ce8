#pragma once

namespace lamplight::proportions {

// The rig's bone lengths before the look's uniform scale; clips use them to keep
// the lowest foot on the ground. Short legs and a big head (kHeadScale) make a
// character that reads at a glance on a phone: about 1.9 units tall, a quarter of it head.
inline constexpr float kHipHeight = 0.76f;
inline constexpr float kLegJoint = 0.06f;  // from the hips down to each thigh
inline constexpr float kThigh = 0.32f;
inline constexpr float kShin = 0.32f;
inline constexpr float kSole = 0.06f;  // from the ankle down to the ground
inline constexpr float kUpperArm = 0.30f;
inline constexpr float kHeadScale = 1.4f;

}  // namespace lamplight::proportions
