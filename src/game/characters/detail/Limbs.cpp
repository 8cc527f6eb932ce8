/*
 * Turns limb angles into bone rotations and sets the hip height that they call for. plantFeet
 * reads the hip and leg rotations and overwrites hipOffset.y, so it must run after the legs are
 * posed and before any hop or bob is added.
 */
#include "game/characters/detail/Limbs.h"

#include "platform/anim/Proportions.h"

namespace lamplight::limbs {

using namespace proportions;

void setLeg(Pose& pose, float side, const Leg& leg) {
  const bool left = side < 0.0f;
  pose[left ? Bone::UpperLegLeft : Bone::UpperLegRight] = swing(leg.thigh, leg.outward, side);
  pose[left ? Bone::LowerLegLeft : Bone::LowerLegRight] = knee(leg.knee);
  // Undoes the pitch of the leg above: thigh 30 and knee 40 tilt the shin by 10, and the foot gets
  // -10.
  pose[left ? Bone::FootLeft : Bone::FootRight] = levelFoot(leg.thigh, leg.knee);
}

void setArm(Pose& pose, float side, const Arm& arm) {
  const bool left = side < 0.0f;
  pose[left ? Bone::UpperArmLeft : Bone::UpperArmRight] = swing(arm.forward, arm.outward, side);
  pose[left ? Bone::LowerArmLeft : Bone::LowerArmRight] = elbow(arm.elbow);
}

namespace {

// How far below the hip joint an ankle hangs, following the pose's rotations.
float ankleDrop(const Pose& pose, Bone thigh, Bone shin) {
  const glm::vec3 ankle = pose[Bone::Hips] * (glm::vec3(0.0f, -kLegJoint, 0.0f) +
                                              pose[thigh] * (glm::vec3(0.0f, -kThigh, 0.0f) + pose[shin] * glm::vec3(0.0f, -kShin, 0.0f)));
  return -ankle.y;
}

}  // namespace

void plantFeet(Pose& pose) {
  // The foot that reaches lower decides; using the other would push this one into the ground.
  const float drop = std::max(ankleDrop(pose, Bone::UpperLegLeft, Bone::LowerLegLeft),
                              ankleDrop(pose, Bone::UpperLegRight, Bone::LowerLegRight));
  pose.hipOffset.y = drop + kSole - kHipHeight;
}

}  // namespace lamplight::limbs
