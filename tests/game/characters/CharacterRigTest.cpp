/*
 * Checks the character rig in an engine with no window: the bones and pieces a look builds, the
 * height of the feet through the clips, and how the bones follow the Animator. Characters are put
 * together while inactive and then switched on, because the rig reads its look at awake. The clip
 * test poses the rig directly and reads the result at once, while the others run frames and let
 * the Animator move the bones. The fixture gives each test its own engine.
 */
#include "game/characters/CharacterClips.h"
#include "game/characters/CharacterController.h"
#include "game/characters/Characters.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Animators.h"
#include "platform/anim/CharacterRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>

#include <set>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// Rounds to whole frames, so 0.6 s is 18 of them even if the division lands slightly under.
void run(Engine& engine, double seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.frame(kFrame);
}

// The lowest corner of a shoe box, in world space.
float lowestShoeCorner(Object& character) {
  // Higher than any real corner, so the first one measured replaces it. It comes back unchanged if
  // both shoes are missing, but by then the checks below have failed the test.
  float lowest = 1e9f;
  for (const char* path : {"Rig/Hips/UpperLegLeft/LowerLegLeft/FootLeft/ShoeLeft",
                           "Rig/Hips/UpperLegRight/LowerLegRight/FootRight/ShoeRight"}) {
    Object* shoe = character.find(path);
    EXPECT_NE(shoe, nullptr) << path;
    if (!shoe) continue;
    // The matrix carries the shoe's size and the turn of every joint above it. All eight corners
    // are tried because a tilted foot may rest on its heel, toe or side.
    const glm::mat4 m = shoe->transform().localToWorldMatrix();
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, (m * glm::vec4(x, y, z, 1.0f)).y);
  }
  return lowest;
}

struct RigFixture : ::testing::Test {
  // Members are built before this body runs, so the engine already exists when the types are
  // registered; what counts is that this happens before a test adds components or loads a scene.
  RigFixture() {
    registerRenderComponents();
    registerAnimComponents();
    registerCharacters();
  }
  Object& character(int look = 0) {
    Object& c = engine.createObject("Hider");
    // Kept inactive until the controller and look are set. Switched on sooner, the rig would be
    // built from the default look.
    c.setActive(false);
    c.addComponent<Animator>().controller = kCharacterController;
    c.addComponent<CharacterRig>().look = look;
    c.setActive(true);
    return c;
  }
  Engine engine;
};

using CharacterRigTest = RigFixture;

TEST_F(CharacterRigTest, EveryLookBuildsBonesAndColouredPiecesOnTheObjectsLayer) {
  // Equal colours collapse into one entry, so the size matches the number of presets only if no
  // two looks share a shirt.
  std::set<std::tuple<float, float, float>> shirts;
  for (int look = 0; look < RigLook::presetCount(); ++look) {
    SCOPED_TRACE(look);
    Object& c = engine.createObject("C" + std::to_string(look));
    // Set before the rig builds its pieces, which must take over the layer of the object they hang
    // from.
    c.setLayer(8);
    c.setActive(false);  // the look is read at awake, as a scene file would have set it
    auto& rig = c.addComponent<CharacterRig>();
    rig.look = look;
    c.setActive(true);
    ASSERT_NE(c.find("Rig/Hips/Torso/Head"), nullptr);
    for (Bone b : allBones()) EXPECT_NE(rig.bone(b), nullptr) << boneName(b);
    const auto meshes = c.getComponentsInChildren<MeshRenderer>();
    // One renderer for each part of the rig, so a piece that is missing or built twice shows up
    // here.
    EXPECT_EQ(meshes.size(), rig.rig().parts.size());
    EXPECT_GE(meshes.size(), 20u);
    for (MeshRenderer* m : meshes) EXPECT_EQ(m->object().layer(), 8);
    const Color shirt = c.find("Rig/Hips/Torso/Chest")->getComponent<MeshRenderer>()->color;
    shirts.insert({shirt.r, shirt.g, shirt.b});
  }
  EXPECT_EQ(shirts.size(), static_cast<size_t>(RigLook::presetCount())) << "every look has its own shirt";
}

TEST_F(CharacterRigTest, LooksByNameAndUnknownNamesFallBackToTheIndex) {
  Object& c = engine.createObject("Seeker");
  c.setActive(false);
  auto& rig = c.addComponent<CharacterRig>();
  rig.lookName = "SeekerBot";
  c.setActive(true);
  EXPECT_EQ(c.find("Rig/Hips/Torso/Chest")->getComponent<MeshRenderer>()->color, RigLook::named("SeekerBot")->shirt);
  // Starts after the first character is built and must be alive when the second is switched on,
  // since that is when the warning is logged.
  log::Capture capture;
  Object& other = engine.createObject("Other");
  other.setActive(false);
  auto& fallback = other.addComponent<CharacterRig>();
  fallback.lookName = "Nobody";
  fallback.look = 2;
  other.setActive(true);
  EXPECT_EQ(other.find("Rig/Hips/Torso/Chest")->getComponent<MeshRenderer>()->color, RigLook::preset(2).shirt);
  EXPECT_TRUE(capture.contains("CharacterRig on 'Other' names unknown look 'Nobody'; using look 2."));
}

TEST_F(CharacterRigTest, GroundedClipsKeepTheFeetOnTheGround) {
  const CharacterClips& clips = characterClips();
  // These raw pointers borrow from clips, which stays in scope for the whole test.
  const std::pair<const char*, const Clip*> grounded[] = {
      {"idle", clips.idle.get()},         {"walk", clips.walk.get()},   {"crouch idle", clips.crouchIdle.get()},
      {"crouch walk", clips.crouchWalk.get()}, {"disappointed", clips.disappointed.get()}, {"wave", clips.wave.get()},
      {"walk back", clips.walkBack.get()}, {"step left", clips.stepLeft.get()}, {"step right", clips.stepRight.get()},
      {"strafe run left", clips.strafeRunLeft.get()}, {"strafe run right", clips.strafeRunRight.get()},
  };
  // No frame runs in this test, so the Animator beside the rig gets no chance to overwrite the
  // poses applied by hand.
  Object& c = character(3);
  auto& rig = *c.getComponent<CharacterRig>();
  for (auto [name, clip] : grounded) {
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
      rig.applyPose(clip->sample(t));
      // Three centimetres either way: a foot that floats fails as well as one that sinks.
      EXPECT_NEAR(lowestShoeCorner(c), 0.0f, 0.03f) << name << " at " << t;
    }
  }
  // Runs and hops leave the ground, but nothing sinks into it.
  for (const Clip* clip : {clips.run.get(), clips.sprint.get(), clips.runBack.get(), clips.victory.get()}) {
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      rig.applyPose(clip->sample(t));
      // Only the lower side is limited: a shoe 0.2 m up in a hop passes, one 0.05 m under the
      // ground fails.
      EXPECT_GT(lowestShoeCorner(c), -0.03f) << clip->name << " at " << t;
    }
  }
}

TEST_F(CharacterRigTest, BonesFollowTheAnimatorAndHoldWhileItIsDisabled) {
  Object& c = character();
  auto& animator = *c.getComponent<Animator>();
  Object* hand = c.find("Rig/Hips/Torso/UpperArmRight/LowerArmRight/HandRight");
  // Measured before any frame runs, so this is the height in the pose the rig was built in.
  const float restHeight = hand->transform().position().y;
  animator.SetTrigger("Wave");
  run(engine, 0.6);
  const float waving = hand->transform().position().y;
  EXPECT_GT(waving, restHeight + 0.5f) << "the hand is up";
  animator.setEnabled(false);
  const glm::vec3 held = hand->transform().position();
  run(engine, 1.0);
  // An exact match, because nothing may write to the bone while the Animator is off, even though
  // 30 frames go by.
  EXPECT_EQ(hand->transform().position(), held);
  animator.setEnabled(true);
  // Long enough for the rest of the wave and the blend back. The tolerance below allows for a
  // resting pose that differs a little from the built one.
  run(engine, 2.0);
  EXPECT_NEAR(hand->transform().position().y, restHeight, 0.05f) << "back at rest after the wave";
}

TEST_F(CharacterRigTest, UndrawnPosesLeaveTheBonesAsBuiltWhileTheAnimatorPlaysOn) {
  // Switched off before the character exists, so no animated pose can reach the hand before its
  // built position is noted.
  engine.service<Animators>().setPosesDrawn(false);
  Object& c = character();
  auto& animator = *c.getComponent<Animator>();
  Object* hand = c.find("Rig/Hips/Torso/UpperArmRight/LowerArmRight/HandRight");
  const glm::vec3 built = hand->transform().position();
  animator.SetTrigger("Wave");
  run(engine, 0.6);
  // The two checks belong together: the state shows that the Animator did advance, the unmoved
  // hand that its pose was not applied.
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_EQ(hand->transform().position(), built);
}

TEST_F(CharacterRigTest, DisablingHidesTheCharacterAndRemovingTheRigRemovesItsObjects) {
  Object& c = character();
  auto& rig = *c.getComponent<CharacterRig>();
  rig.setEnabled(false);
  // find still returns the Rig object while it is inactive; disabling hides it and does not delete
  // it.
  EXPECT_FALSE(c.find("Rig")->activeSelf());
  rig.setEnabled(true);
  EXPECT_TRUE(c.find("Rig")->activeInHierarchy());
  engine.destroy(rig);
  // The objects are looked for only after a frame has passed, to let the removal take effect. The
  // rig reference must not be used from here on.
  engine.frame(kFrame);
  EXPECT_EQ(c.find("Rig"), nullptr);
  EXPECT_NE(c.getComponent<Animator>(), nullptr);
  run(engine, 0.5);  // the animator goes on without a rig to pose
}

TEST_F(CharacterRigTest, SceneFilesPlaceAnimatedCharacters) {
  auto result = engine.service<SceneManager>().loadSceneText(R"({"objects": [
    {"name": "Bot", "position": [3, 0, 1], "components": [
      {"type": "Animator", "controller": "Character"}, {"type": "CharacterRig", "lookName": "HiderBot2", "castShadows": false}]}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  Object& bot = *engine.find("Bot");
  bot.getComponent<Animator>()->SetBool("Crouch", true);
  run(engine, 1.0);
  const glm::vec3 head = bot.find("Rig/Hips/Torso/Head")->transform().position();
  // World space, so the head has to be near the x = 3 given in the file, with room for the lean of
  // the pose.
  EXPECT_NEAR(head.x, 3.0f, 0.3f);
  EXPECT_LT(head.y, 1.1f) << "crouched";
  // The flag is set on the rig in the file and read from a piece, so it must be passed on when the
  // pieces are built.
  EXPECT_FALSE(bot.getComponentInChildren<MeshRenderer>()->castShadows);
}

}  // namespace
}  // namespace lamplight
