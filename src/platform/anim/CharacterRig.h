#pragma once

#include "platform/anim/Bone.h"
#include "platform/anim/Rig.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <array>
#include <string>

namespace lamplight {

class Animator;
struct Pose;

// Builds the procedural low-poly character under its object at awake (a child "Rig"
// holding one object per bone, each bone's pieces as MeshRenderer children) and
// poses it from the Animator on the same object or a parent after every frame's
// animator step. The character stands on its object's origin and faces its +z.
//
// The look is `lookName` when set (a look the game added with RigLook::add), otherwise
// the preset `look` by index, read once at awake. The pieces take the object's layer. Disabling the
// component hides the character; the rig objects go with the component.
class CharacterRig : public Component {
 public:
  int look = 0;
  std::string lookName;
  bool castShadows = true;

  static void describe(Describer<CharacterRig>& d);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The bone's object, to hang things on (a lamp in the hand, a hat); null before awake.
  Object* bone(Bone bone) const { return bones_[index(bone)].get(); }
  const Rig& rig() const { return rig_; }
  // Puts every bone where the pose says.
  void applyPose(const Pose& pose);

 private:
  const RigLook& chosenLook() const;
  void build();
  void poseFromAnimator();

  Rig rig_;
  Ref<Object> root_;
  std::array<Ref<Object>, kBoneCount> bones_;
  Ref<Animator> animator_;
};

}  // namespace lamplight
