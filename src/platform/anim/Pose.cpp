/*
 * Mixes two poses bone by bone, turning rotations along the arc with slerp and moving the hip
 * offset in a straight line.
 */
#include "platform/anim/Pose.h"

namespace lamplight {

Pose blendPoses(const Pose& from, const Pose& to, float weight) {
  if (weight <= 0.0f) return from;
  if (weight >= 1.0f) return to;
  Pose out;
  for (size_t i = 0; i < kBoneCount; ++i) out.rotations[i] = glm::slerp(from.rotations[i], to.rotations[i], weight);
  out.hipOffset = from.hipOffset * (1.0f - weight) + to.hipOffset * weight;
  return out;
}

}  // namespace lamplight
