#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lamplight {

// The bones of every character rig, parents before children. The hips are the root;
// "Left" and "Right" are the character's own sides (left is -x when it faces +z).
enum class Bone {
  Hips,
  Torso,
  Head,
  UpperArmLeft,
  LowerArmLeft,
  UpperArmRight,
  LowerArmRight,
  UpperLegLeft,
  LowerLegLeft,
  FootLeft,
  UpperLegRight,
  LowerLegRight,
  FootRight,
};

inline constexpr size_t kBoneCount = 13;

constexpr size_t index(Bone bone) { return static_cast<size_t>(bone); }

// Empty for the hips.
std::optional<Bone> parentOf(Bone bone);
std::string_view boneName(Bone bone);
const std::array<Bone, kBoneCount>& allBones();

}  // namespace lamplight
