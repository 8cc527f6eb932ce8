/*
 * Turns a RigLook into a Rig: a joint offset for each bone and a list of coloured boxes and
 * capsules fixed to those bones. One builder fills one Rig. Its constructor sets the scale and the
 * joints, then build() appends the pieces and moves the result out, so a builder serves for a
 * single build. The look's build widens the body, limbs and their joints, its headSize scales the
 * head and what sits on it, and its height is only passed on as the rig's scale.
 */
#include "platform/anim/Rig.h"

#include "platform/anim/Proportions.h"

namespace lamplight {

namespace {

using namespace proportions;

// Distances from the body's middle line to one joint, so at build 1 the shoulders are 0.58 apart.
constexpr float kShoulderWidth = 0.29f;
constexpr float kHipWidth = 0.11f;

// The x turn is applied first, then the z turn. A positive x angle tips a piece's top forward
// (+z), and a positive z angle tips it towards the left side (-x).
glm::quat tilt(float xDegrees, float zDegrees = 0.0f) {
  return glm::angleAxis(glm::radians(zDegrees), glm::vec3(0, 0, 1)) * glm::angleAxis(glm::radians(xDegrees), glm::vec3(1, 0, 0));
}

class RigBuilder {
 public:
  explicit RigBuilder(const RigLook& look) : look_(look) {
    rig_.scale = look.height;
    setRestOffsets();
  }

  // Without the move, returning a member would copy the whole part list.
  Rig build() {
    addBody();
    addHead();
    addHeadwear();
    // The sign matches the x axis: -1 is the left side, whose joints have negative x.
    for (float side : {-1.0f, 1.0f}) {
      addArm(side);
      addLeg(side);
    }
    // Sits behind the chest, since the character faces +z, and keeps its size whatever the build.
    if (look_.backpack) box("Backpack", Bone::Torso, {0.34f, 0.38f, 0.14f}, {0.0f, 0.26f, -0.2f}, look_.accent);
    return std::move(rig_);
  }

 private:
  // Heights do not depend on the build, which keeps the legs at the lengths in Proportions.h. At
  // rest the ankle stands at 0.76 - 0.06 - 0.32 - 0.32 = 0.06, exactly kSole above the ground.
  void setRestOffsets() {
    auto& r = rig_.restOffsets;
    r[index(Bone::Hips)] = {0.0f, kHipHeight, 0.0f};
    r[index(Bone::Torso)] = {0.0f, 0.08f, 0.0f};
    r[index(Bone::Head)] = {0.0f, 0.52f, 0.0f};
    // Scaled like the chest, so the arms stay at its sides: at build 1.2 the joint is 0.348 out
    // and the chest's side 0.276.
    const float shoulder = kShoulderWidth * look_.build;
    r[index(Bone::UpperArmLeft)] = {-shoulder, 0.46f, 0.0f};
    r[index(Bone::UpperArmRight)] = {shoulder, 0.46f, 0.0f};
    r[index(Bone::LowerArmLeft)] = r[index(Bone::LowerArmRight)] = {0.0f, -kUpperArm, 0.0f};
    const float hip = kHipWidth * look_.build;
    r[index(Bone::UpperLegLeft)] = {-hip, -kLegJoint, 0.0f};
    r[index(Bone::UpperLegRight)] = {hip, -kLegJoint, 0.0f};
    r[index(Bone::LowerLegLeft)] = r[index(Bone::LowerLegRight)] = {0.0f, -kThigh, 0.0f};
    r[index(Bone::FootLeft)] = r[index(Bone::FootRight)] = {0.0f, -kShin, 0.0f};
  }

  void part(std::string name, Bone bone, PartShape shape, glm::vec3 size, glm::vec3 offset, Color color,
            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    // The braces follow RigPart's field order, where the rotation comes before the colour, unlike
    // the parameters here.
    rig_.parts.push_back({std::move(name), bone, shape, size, offset, rotation, color});
  }
  void box(std::string name, Bone bone, glm::vec3 size, glm::vec3 offset, Color color,
           glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    part(std::move(name), bone, PartShape::Box, size, offset, color, rotation);
  }
  // Wider or narrower with the build, never taller.
  glm::vec3 built(glm::vec3 size) const { return {size.x * look_.build, size.y, size.z * look_.build}; }

  void addBody() {
    box("Pelvis", Bone::Hips, built({0.38f, 0.2f, 0.24f}), {0.0f, -0.02f, 0.0f}, look_.trousers);
    box("Chest", Bone::Torso, built({0.46f, 0.5f, 0.27f}), {0.0f, 0.25f, 0.0f}, look_.shirt);
  }

  // The factor s multiplies offsets as well as sizes, so the features stay on the face at any head
  // size. With headSize 1, s is 1.4 and the head spans 0.028 to 0.532 above its joint.
  void addHead() {
    const float s = look_.headSize * kHeadScale;
    box("Head", Bone::Head, glm::vec3(0.36f, 0.36f, 0.34f) * s, {0.0f, 0.2f * s, 0.0f}, look_.skin);
    const Color eye = Color::rgb(25, 25, 35);
    // The eyes are half sunk into the face: their fronts reach 0.181 * s against the face's 0.17 *
    // s, so the two surfaces never coincide and flicker.
    box("EyeLeft", Bone::Head, glm::vec3(0.06f, 0.08f, 0.02f) * s, glm::vec3(-0.085f, 0.22f, 0.171f) * s, eye);
    box("EyeRight", Bone::Head, glm::vec3(0.06f, 0.08f, 0.02f) * s, glm::vec3(0.085f, 0.22f, 0.171f) * s, eye);
    box("Nose", Bone::Head, glm::vec3(0.05f, 0.06f, 0.05f) * s, glm::vec3(0.0f, 0.15f, 0.18f) * s, look_.skin);
  }

  // Pieces are given in unscaled head units, where the head is 0.36 wide and its top is at 0.38.
  // Hair and hats are a little wider and start below that top, so no gap shows. There is no
  // default case: a new Headwear value adds nothing until it gets its own.
  void addHeadwear() {
    const float s = look_.headSize * kHeadScale;
    auto at = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
    auto sized = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
    switch (look_.headwear) {
      case Headwear::ShortHair:
        box("HairTop", Bone::Head, sized(0.38f, 0.1f, 0.36f), at(0.0f, 0.41f, -0.01f), look_.hair);
        box("HairBack", Bone::Head, sized(0.38f, 0.24f, 0.08f), at(0.0f, 0.28f, -0.15f), look_.hair);
        break;
      case Headwear::Cap:
        box("CapCrown", Bone::Head, sized(0.39f, 0.13f, 0.37f), at(0.0f, 0.42f, 0.0f), look_.accent);
        // The negative tilt lifts the brim's front edge.
        box("CapBrim", Bone::Head, sized(0.32f, 0.03f, 0.18f), at(0.0f, 0.37f, 0.25f), look_.accent, tilt(-8.0f));
        box("HairBack", Bone::Head, sized(0.37f, 0.14f, 0.06f), at(0.0f, 0.3f, -0.16f), look_.hair);
        break;
      case Headwear::Hood:
        // Top, back and two sides only; the sides end at 0.16, short of the face at 0.17, which
        // stays visible.
        box("HoodTop", Bone::Head, sized(0.44f, 0.08f, 0.4f), at(0.0f, 0.42f, -0.02f), look_.accent);
        box("HoodBack", Bone::Head, sized(0.44f, 0.44f, 0.08f), at(0.0f, 0.2f, -0.2f), look_.accent);
        box("HoodLeft", Bone::Head, sized(0.05f, 0.42f, 0.36f), at(-0.2f, 0.2f, -0.02f), look_.accent);
        box("HoodRight", Bone::Head, sized(0.05f, 0.42f, 0.36f), at(0.2f, 0.2f, -0.02f), look_.accent);
        break;
      case Headwear::SpikyHair:
        box("HairTop", Bone::Head, sized(0.38f, 0.08f, 0.36f), at(0.0f, 0.4f, -0.01f), look_.hair);
        box("SpikeFront", Bone::Head, sized(0.1f, 0.16f, 0.1f), at(0.0f, 0.47f, 0.1f), look_.hair, tilt(25.0f));
        // Leans back and outwards; the right spike mirrors it by flipping only the z angle.
        box("SpikeLeft", Bone::Head, sized(0.1f, 0.18f, 0.1f), at(-0.11f, 0.48f, -0.04f), look_.hair, tilt(-10.0f, 25.0f));
        box("SpikeRight", Bone::Head, sized(0.1f, 0.18f, 0.1f), at(0.11f, 0.48f, -0.04f), look_.hair, tilt(-10.0f, -25.0f));
        box("SpikeBack", Bone::Head, sized(0.12f, 0.2f, 0.1f), at(0.0f, 0.46f, -0.14f), look_.hair, tilt(-30.0f));
        break;
      case Headwear::Beanie:
        box("Beanie", Bone::Head, sized(0.4f, 0.17f, 0.38f), at(0.0f, 0.42f, -0.01f), look_.accent);
        box("BeanieFold", Bone::Head, sized(0.41f, 0.06f, 0.39f), at(0.0f, 0.34f, -0.01f), look_.accent);
        // Belongs to the torso, so it follows the build instead of s. Its front lies at 0.15 *
        // build, just proud of the chest's 0.135 * build.
        box("Badge", Bone::Torso, built({0.12f, 0.12f, 0.02f}), {0.1f * look_.build, 0.36f, 0.14f * look_.build}, look_.accent);
        break;
    }
  }

  // Offsets are negative because the arm hangs down from its joint. The upper capsule reaches
  // -0.31, just past the elbow at -0.30, which keeps a bent arm closed. The hand has no bone here
  // and moves with the lower arm.
  void addArm(float side) {
    const bool left = side < 0.0f;
    const Bone upper = left ? Bone::UpperArmLeft : Bone::UpperArmRight;
    const Bone lower = left ? Bone::LowerArmLeft : Bone::LowerArmRight;
    const std::string suffix = left ? "Left" : "Right";
    part("UpperArm" + suffix, upper, PartShape::Capsule, built({0.17f, 0.36f, 0.17f}), {0.0f, -0.13f, 0.0f}, look_.shirt);
    part("LowerArm" + suffix, lower, PartShape::Capsule, built({0.15f, 0.3f, 0.15f}), {0.0f, -0.12f, 0.0f}, look_.skin);
    box("Hand" + suffix, lower, built({0.15f, 0.15f, 0.15f}), {0.0f, -0.3f, 0.0f}, look_.skin);
  }

  void addLeg(float side) {
    const bool left = side < 0.0f;
    const Bone upper = left ? Bone::UpperLegLeft : Bone::UpperLegRight;
    const Bone lower = left ? Bone::LowerLegLeft : Bone::LowerLegRight;
    const Bone foot = left ? Bone::FootLeft : Bone::FootRight;
    const std::string suffix = left ? "Left" : "Right";
    part("UpperLeg" + suffix, upper, PartShape::Capsule, built({0.21f, 0.4f, 0.21f}), {0.0f, -0.16f, 0.0f}, look_.trousers);
    part("LowerLeg" + suffix, lower, PartShape::Capsule, built({0.19f, 0.38f, 0.19f}), {0.0f, -0.16f, 0.0f}, look_.trousers);
    // The underside is at -0.01 - 0.05 = -0.06, which is kSole below the ankle, so changing either
    // number lifts or sinks the shoe. The forward offset makes the toe longer than the heel.
    box("Shoe" + suffix, foot, built({0.2f, 0.1f, 0.3f}), {0.0f, -0.01f, 0.05f}, look_.shoes);
  }

  // Only a reference, so the look must outlive the builder.
  const RigLook& look_;
  Rig rig_;
};

}  // namespace

Rig buildRig(const RigLook& look) { return RigBuilder(look).build(); }

}  // namespace lamplight
