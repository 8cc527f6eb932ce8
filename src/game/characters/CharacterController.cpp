/*
 * Builds the characters' state machine as plain data: parameters first, then the states that blend
 * clips by them, then the transitions that test them. Parameters and states are tied together only
 * by their name strings, so a renamed one must change in every table here and in the code that
 * sets it. The result is handed out as const, to be shared rather than edited.
 */
#include "game/characters/CharacterController.h"

#include "game/characters/CharacterClips.h"

namespace lamplight {

namespace {

using C = Condition;

void addParameters(AnimatorController& c) {
  for (const char* name : {"Idle", "Run", "Crouch", "Disappoint", "Victory", "IsStrafing", "IsSprinting"})
    c.parameter(name, ParameterType::Bool);
  // Starts true, or a character whose code never writes it would take the "Airborne" transition
  // from its first grounded state.
  c.parameter("IsGrounded", ParameterType::Bool, 1.0f);
  c.parameter("Wave", ParameterType::Trigger);
  for (const char* name : {"InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance"})
    c.parameter(name, ParameterType::Float);
}

void addStates(AnimatorController& c) {
  const CharacterClips& clips = characterClips();
  // Each threshold here is a quarter of the clip's root speed (walk 2.0 at 0.5, run 4.0 at 1.0,
  // sprint 6.0 at 1.5), and the distances in "Strafe" keep the same ratio. Change a gait's speed
  // and its threshold together.
  c.state("Locomotion",
          Motion("InputMagnitude", {{clips.idle, 0.0f}, {clips.walk, 0.5f}, {clips.run, 1.0f}, {clips.sprint, 1.5f}}));
  // Strafing keeps facing the camera: the local speeds pick the direction of the gait.
  c.state("Strafe", Motion("InputHorizontal", "InputVertical",
                           {{clips.idle, 0.0f, {0.0f, 0.0f}},
                            {clips.walk, 0.0f, {0.0f, 0.5f}},
                            {clips.run, 0.0f, {0.0f, 1.0f}},
                            {clips.walkBack, 0.0f, {0.0f, -0.5f}},
                            {clips.runBack, 0.0f, {0.0f, -1.0f}},
                            {clips.stepLeft, 0.0f, {-0.5f, 0.0f}},
                            {clips.strafeRunLeft, 0.0f, {-1.0f, 0.0f}},
                            {clips.stepRight, 0.0f, {0.5f, 0.0f}},
                            {clips.strafeRunRight, 0.0f, {1.0f, 0.0f}}}));
  c.state("Idle", Motion(clips.idle));
  c.state("Run", Motion(clips.run));
  c.state("Crouch", Motion("InputMagnitude", {{clips.crouchIdle, 0.0f}, {clips.crouchWalk, 0.5f}}));
  c.state("Jump", Motion(clips.jump));
  c.state("JumpMove", Motion(clips.jumpMove));
  c.state("Airborne", Motion(clips.fall));
  c.state("Victory", Motion(clips.victory));
  c.state("Disappointed", Motion(clips.disappointed));
  c.state("Wave", Motion(clips.wave));
}

// In priority order: the first whose tests pass wins.
void addTransitions(AnimatorController& c) {
  // The jumps stay out of this list because leaving the ground is part of a jump: the immediate
  // "Airborne" row would cut them short.
  const std::vector<std::string> grounded{"Locomotion", "Strafe", "Idle", "Run", "Crouch"};
  const std::vector<std::string> jumps{"Jump", "JumpMove"};
  // Stands first and is tested false by the "Victory" row, so with both bools set the character is
  // disappointed.
  c.transition({{}, "Disappointed", {C::isTrue("Disappoint")}, {}, 0.25f});
  c.transition({{}, "Victory", {C::isTrue("Victory"), C::isFalse("Disappoint")}, {}, 0.2f});
  c.transition({grounded, "Airborne", {C::isFalse("IsGrounded")}, {}, 0.2f});
  c.transition({jumps, "Airborne", {C::isFalse("IsGrounded")}, 1.0f, 0.15f});
  c.transition({jumps, "Locomotion", {C::isTrue("IsGrounded")}, 1.0f, 0.15f});
  c.transition({{"Airborne"}, "Locomotion", {C::isTrue("IsGrounded")}, {}, 0.15f});
  c.transition({{"Locomotion", "Idle"}, "Wave", {C::isTrue("Wave")}, {}, 0.2f});
  // There is no condition to test on the way back; the 1.0, also set on the rows that leave the
  // jumps, stands in its place.
  c.transition({{"Wave"}, "Locomotion", {}, 1.0f, 0.25f});
  c.transition({{"Locomotion", "Strafe", "Idle", "Run"}, "Crouch", {C::isTrue("Crouch")}, {}, 0.25f});
  // Sprinting turns the character freely again.
  c.transition({{"Locomotion"}, "Strafe", {C::isTrue("IsStrafing"), C::isFalse("IsSprinting")}, {}, 0.2f});
  // Two rows, because the tests within one row must all pass, while either change alone has to end
  // strafing.
  c.transition({{"Strafe"}, "Locomotion", {C::isFalse("IsStrafing")}, {}, 0.2f});
  c.transition({{"Strafe"}, "Locomotion", {C::isTrue("IsSprinting")}, {}, 0.2f});
  // Testing Crouch here keeps "Run" and "Crouch" from handing over to each other without end when
  // both bools are set. Together with the next two rows it ranks Crouch over Run, Run over Idle,
  // and Idle over plain locomotion.
  c.transition({{"Locomotion", "Idle", "Crouch"}, "Run", {C::isTrue("Run"), C::isFalse("Crouch")}, {}, 0.2f});
  c.transition(
      {{"Locomotion", "Run", "Crouch"}, "Idle", {C::isTrue("Idle"), C::isFalse("Run"), C::isFalse("Crouch")}, {}, 0.25f});
  c.transition({{"Idle", "Run", "Crouch"},
                "Locomotion",
                {C::isFalse("Idle"), C::isFalse("Run"), C::isFalse("Crouch")},
                {},
                0.25f});
  c.transition({{"Victory"}, "Locomotion", {C::isFalse("Victory")}, {}, 0.25f});
  c.transition({{"Disappointed"}, "Locomotion", {C::isFalse("Disappoint")}, {}, 0.3f});
}

}  // namespace

std::shared_ptr<const AnimatorController> makeCharacterController() {
  auto controller = std::make_shared<AnimatorController>();
  addParameters(*controller);
  addStates(*controller);
  addTransitions(*controller);
  return controller;
}

}  // namespace lamplight
