/*
 * Answers questions about the skeleton from one constant table, indexed by the bone's enum value.
 */
#include "platform/anim/Bone.h"

namespace lamplight {

namespace {

struct BoneInfo {
  std::string_view name;
  std::optional<Bone> parent;
};

// Entries must stand in the order of the Bone enum: LowerArmLeft has value 4 and so reads entry 4.
// Each parent also comes before its children, which building a rig relies on.
constexpr std::array<BoneInfo, kBoneCount> kBones{{
    {"Hips", std::nullopt},
    {"Torso", Bone::Hips},
    {"Head", Bone::Torso},
    {"UpperArmLeft", Bone::Torso},
    {"LowerArmLeft", Bone::UpperArmLeft},
    {"UpperArmRight", Bone::Torso},
    {"LowerArmRight", Bone::UpperArmRight},
    {"UpperLegLeft", Bone::Hips},
    {"LowerLegLeft", Bone::UpperLegLeft},
    {"FootLeft", Bone::LowerLegLeft},
    {"UpperLegRight", Bone::Hips},
    {"LowerLegRight", Bone::UpperLegRight},
    {"FootRight", Bone::LowerLegRight},
}};

}  // namespace

std::optional<Bone> parentOf(Bone bone) { return kBones[index(bone)].parent; }

std::string_view boneName(Bone bone) { return kBones[index(bone)].name; }

const std::array<Bone, kBoneCount>& allBones() {
  static const std::array<Bone, kBoneCount> bones = [] {
    std::array<Bone, kBoneCount> all{};
    // The cast works because the enum's values run from 0 to 12 without gaps.
    for (size_t i = 0; i < kBoneCount; ++i) all[i] = static_cast<Bone>(i);
    return all;
  }();
  return bones;
}

}  // namespace lamplight
