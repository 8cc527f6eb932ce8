/*
 * Turns a look into a tree of objects at awake, then copies the animator's pose onto the bones
 * each time the pose listener runs. The listener is registered only while the component is
 * enabled. The rig is held through refs that are tested before use, since its objects can be
 * destroyed separately from this component.
 */
#include "platform/anim/CharacterRig.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Animators.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

namespace {

PrimitiveMesh meshOf(PartShape shape) { return shape == PartShape::Capsule ? PrimitiveMesh::Capsule : PrimitiveMesh::Box; }

// The unit capsule is 2 tall; a part's size gives its full length.
glm::vec3 meshScale(const RigPart& part) {
  // A capsule with size.y 0.6 gets a y scale of 0.3, and 2 times 0.3 gives the 0.6 back. Boxes
  // take their size as it is.
  return part.shape == PartShape::Capsule ? glm::vec3(part.size.x, part.size.y * 0.5f, part.size.z) : part.size;
}

}  // namespace

const RigLook& CharacterRig::chosenLook() const {
  if (!lookName.empty()) {
    if (const RigLook* named = RigLook::named(lookName)) return *named;
    log::warn("CharacterRig on '{}' names unknown look '{}'; using look {}.", object().path(), lookName, look);
  }
  return RigLook::preset(look);
}

// The order counts: build reads rig_, and applyPose needs the bones that build made. Without an
// animator the character takes the default pose and stays in it until applyPose is called.
void CharacterRig::awake() {
  rig_ = buildRig(chosenLook());
  build();
  animator_ = object().getComponentInParent<Animator>();
  applyPose(animator_ ? animator_->pose() : Pose());
}

void CharacterRig::build() {
  Engine& engine = object().engine();
  Object& root = engine.createObject("Rig", &object());
  root.setLayer(object().layer());
  // Scaling the root scales all bones and pieces below it, so their offsets and sizes stay in the
  // rig's own units.
  root.transform().setLocalScale(glm::vec3(rig_.scale));
  root_ = root;
  // Parents come first in allBones, so a bone's parent object already exists when it is looked up.
  // Bones get their positions later, from applyPose.
  for (Bone b : allBones()) {
    const auto parent = parentOf(b);
    Object& bone = engine.createObject(std::string(boneName(b)), parent ? bones_[index(*parent)].get() : &root);
    bone.setLayer(object().layer());
    bones_[index(b)] = bone;
  }
  for (const RigPart& part : rig_.parts) {
    Object& piece = engine.createObject(part.name, bones_[index(part.bone)].get());
    piece.setLayer(object().layer());
    piece.transform().setLocalPosition(part.offset);
    piece.transform().setLocalRotation(part.rotation);
    piece.transform().setLocalScale(meshScale(part));
    auto& mesh = piece.addComponent<MeshRenderer>();
    mesh.mesh = meshOf(part.shape);
    mesh.color = part.color;
    mesh.castShadows = castShadows;
  }
}

void CharacterRig::onEnable() {
  if (Object* root = root_.get()) root->setActive(true);
  engine().service<Animators>().addPoseListener(*this, [this] { poseFromAnimator(); });
}

void CharacterRig::onDisable() {
  // A root already being destroyed, perhaps along with the whole object, is left alone.
  if (Object* root = root_.get(); root && !root->destroying()) root->setActive(false);
  if (auto* animators = engine().findService<Animators>()) animators->removePoseListener(*this);
}

void CharacterRig::onDestroy() {
  // The root is a child of the object, not of this component, so it must be destroyed here when
  // the component alone goes.
  if (Object* root = root_.get(); root && !root->destroying()) engine().destroy(*root);
}

void CharacterRig::poseFromAnimator() {
  if (Animator* animator = animator_.get()) applyPose(animator->pose());
}

void CharacterRig::applyPose(const Pose& pose) {
  for (Bone b : allBones()) {
    Object* bone = bones_[index(b)].get();
    if (!bone) continue;
    // Starts from the rest offset on each call, so hip movement never adds up between frames. The
    // other bones only turn, which keeps the limbs' lengths fixed.
    glm::vec3 offset = rig_.restOffsets[index(b)];
    if (b == Bone::Hips) offset += pose.hipOffset;
    bone->transform().setLocalPosition(offset);
    bone->transform().setLocalRotation(pose[b]);
  }
}

void CharacterRig::describe(Describer<CharacterRig>& d) {
  d.field("look", &CharacterRig::look).field("lookName", &CharacterRig::lookName).field("castShadows", &CharacterRig::castShadows);
}

}  // namespace lamplight
