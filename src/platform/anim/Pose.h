#pragma once

#include "platform/anim/Bone.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace lamplight {

// A rig pose: each bone's rotation relative to its rest orientation in its parent,
// and the hips' displacement from their rest position (character units, y up).
struct Pose {
  std::array<glm::quat, kBoneCount> rotations;
  glm::vec3 hipOffset{0.0f};

  Pose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

  glm::quat& operator[](Bone bone) { return rotations[index(bone)]; }
  const glm::quat& operator[](Bone bone) const { return rotations[index(bone)]; }
};

// weight 0 gives `from`, 1 gives `to`; rotations take the shorter way round.
Pose blendPoses(const Pose& from, const Pose& to, float weight);

}  // namespace lamplight
