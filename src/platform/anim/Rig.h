#pragma once

#include "platform/anim/Bone.h"
#include "platform/anim/RigLook.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace lamplight {

enum class PartShape {
  Box,      // size: full extents
  Capsule,  // size.x: diameter, size.y: full length along the bone's y, caps included
};

// One solid piece of a character, fixed to a bone.
struct RigPart {
  std::string name;
  Bone bone;
  PartShape shape;
  glm::vec3 size;
  glm::vec3 offset;  // of the piece's centre, in the bone's frame
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Color color;
};

// A character's bone layout and pieces, built from a look. Origin between the feet
// on the ground, facing +z; at rest the arms and legs hang straight down.
struct Rig {
  std::array<glm::vec3, kBoneCount> restOffsets{};  // joint position in the parent's frame
  std::vector<RigPart> parts;
  float scale = 1.0f;  // uniform, applied at the origin
};

Rig buildRig(const RigLook& look);

}  // namespace lamplight
