/*
 * Makes the standing, walking, running, sidestepping and crouching clips. Most gaits are a set of
 * numbers given to gaitClip, whose sampler passes them to stride; the backward ones wrap a
 * finished forward clip, and the side steps have a sampler of their own. Samplers take the phase
 * of the cycle from 0 to 1, whereas event times are in seconds. Each pose is planted on the ground
 * before any lift is added to the hips.
 */
#include "game/characters/detail/ClipMakers.h"
#include "game/characters/detail/Limbs.h"

namespace lamplight::clips {

using namespace limbs;

namespace {

// One stride: the left foot lands at a quarter of the cycle, the right at three
// quarters. Angles are a little larger than life so the gait reads on a phone.
struct Gait {
  // Covers two steps: a walk of 0.9 seconds at 2.0 units per second moves 1.8 units, 0.9 for each
  // step.
  float seconds;
  float speed;  // root motion, units per second
  // Degrees: the thigh swings by legSwing to either side of thighBase, and kneeLift is added to
  // kneeBase as the leg comes forward.
  float legSwing, thighBase, kneeBase, kneeLift;
  float armSwing, armForward, armOutward, elbowBase, elbowSwing;
  float lean, twist, flight;
};

Pose stride(const Gait& g, float phase) {
  Pose pose;
  for (float side : {-1.0f, 1.0f}) {
    // The left leg leads the first half of the cycle; each arm swings against its leg.
    const float p = side < 0.0f ? phase : phase + 0.5f;
    const float forward = cycle(p);
    // Positive only while the thigh moves forward, so the leg on the ground keeps its base bend.
    // In the walk the knee peaks at 6 + 45 = 51 degrees, at phase 0 for the left leg.
    const float passing = std::max(0.0f, cycleCos(p));  // the leg swinging through
    setLeg(pose, side, {g.thighBase + g.legSwing * forward, g.kneeBase + g.kneeLift * passing, 3.0f});
    setArm(pose, side,
           {g.armForward - g.armSwing * forward, g.armOutward, g.elbowBase + g.elbowSwing * std::max(0.0f, -forward)});
  }
  const float sway = cycle(phase);
  // The turns of hips, torso and head add up to zero (0.5 - 1.5 + 1), so the shoulders turn
  // against the hips while the face stays roughly ahead.
  pose[Bone::Hips] = lean(0.0f, 0.0f, 0.5f * g.twist * sway);
  pose[Bone::Torso] = lean(g.lean, 0.0f, -1.5f * g.twist * sway);
  pose[Bone::Head] = lean(-0.6f * g.lean, 0.0f, g.twist * sway);
  // Has to come before the flight is added, since it overwrites the hip height. That lift peaks at
  // phases 0 and 0.5 and is zero at the footfalls, 0.25 and 0.75.
  plantFeet(pose);
  // A run leaves the ground between footfalls.
  pose.hipOffset.y += g.flight * std::max(0.0f, cycleCos(2.0f * phase));
  return pose;
}

Clip gaitClip(std::string name, const Gait& gait) {
  Clip clip;
  clip.name = std::move(name);
  clip.length = gait.seconds;
  clip.rootVelocity = {0.0f, 0.0f, gait.speed};
  // Captured by value, because the sampler outlives the caller's Gait.
  clip.sample = [gait](float t) { return stride(gait, t); };
  clip.events = {{0.25f * gait.seconds, "Step"}, {0.75f * gait.seconds, "Step"}};
  return clip;
}

Pose crouched(float breath) {
  Pose pose;
  for (float side : {-1.0f, 1.0f}) {
    setLeg(pose, side, {70.0f, 120.0f, 8.0f});
    setArm(pose, side, {45.0f, 12.0f, 55.0f});
  }
  pose[Bone::Torso] = lean(32.0f + 2.0f * breath);
  pose[Bone::Head] = lean(-24.0f);
  plantFeet(pose);
  return pose;
}

}  // namespace

Clip idle() {
  Clip clip;
  clip.name = "Idle";
  clip.length = 3.0f;
  clip.sample = [](float t) {
    Pose pose;
    const float breath = cycle(t);
    for (float side : {-1.0f, 1.0f}) {
      setLeg(pose, side, {2.0f, 4.0f, 4.0f});
      setArm(pose, side, {4.0f + 2.0f * breath, 8.0f + 2.0f * breath, 12.0f});
    }
    pose[Bone::Torso] = lean(2.0f + 1.5f * breath);
    // The turn runs through half a sine only: 0 at the start, 8 degrees at mid-clip and 0 again at
    // the end, so the loop closes without a jump.
    pose[Bone::Head] = lean(-1.0f, 2.0f * cycle(t + 0.25f), 8.0f * cycle(0.5f * t));
    plantFeet(pose);
    pose.hipOffset.y += 0.008f * breath;
    return pose;
  };
  return clip;
}

Clip walk() {
  return gaitClip("Walk", {.seconds = 0.9f, .speed = 2.0f, .legSwing = 32.0f, .thighBase = 0.0f, .kneeBase = 6.0f,
                           .kneeLift = 45.0f, .armSwing = 30.0f, .armForward = 0.0f, .armOutward = 8.0f,
                           .elbowBase = 15.0f, .elbowSwing = 20.0f, .lean = 6.0f, .twist = 6.0f, .flight = 0.0f});
}

Clip run() {
  return gaitClip("Run", {.seconds = 0.7f, .speed = 4.0f, .legSwing = 48.0f, .thighBase = 4.0f, .kneeBase = 15.0f,
                          .kneeLift = 85.0f, .armSwing = 50.0f, .armForward = 5.0f, .armOutward = 10.0f,
                          .elbowBase = 75.0f, .elbowSwing = 10.0f, .lean = 14.0f, .twist = 9.0f, .flight = 0.05f});
}

Clip sprint() {
  return gaitClip("Sprint", {.seconds = 0.56f, .speed = 6.0f, .legSwing = 62.0f, .thighBase = 6.0f, .kneeBase = 20.0f,
                             .kneeLift = 105.0f, .armSwing = 70.0f, .armForward = 10.0f, .armOutward = 10.0f,
                             .elbowBase = 85.0f, .elbowSwing = 10.0f, .lean = 24.0f, .twist = 11.0f, .flight = 0.08f});
}

namespace {

// The stride played backwards: the same footfalls, walking away from where it faces.
Clip backwards(Clip forward, std::string name, float backLean) {
  forward.name = std::move(name);
  // The events need no change: footfalls at a quarter and three quarters of the cycle trade places
  // when time is reversed.
  forward.rootVelocity = -forward.rootVelocity;
  // The capture copies the old sampler before the assignment replaces it.
  forward.sample = [stride = forward.sample, backLean](float t) {
    Pose pose = stride(1.0f - t);
    // Outweighs the forward lean of the stride: 6 - 10 for the walk and 14 - 18 for the run, about
    // 4 degrees backward in both.
    pose[Bone::Torso] = lean(-backLean) * pose[Bone::Torso];
    return pose;
  };
  return forward;
}

}  // namespace

Clip walkBack() { return backwards(walk(), "WalkBack", 10.0f); }
Clip runBack() { return backwards(run(), "RunBack", 18.0f); }

namespace {

// Sideways steps toward `side` (+1 right, -1 left): the leading leg opens, the
// other closes up to it; footfalls as each foot lands.
Clip sidestep(std::string name, float side, float seconds, float speed, float stretch) {
  Clip clip;
  clip.name = std::move(name);
  clip.length = seconds;
  clip.rootVelocity = {side * speed, 0.0f, 0.0f};
  clip.sample = [side, stretch](float t) {
    Pose pose;
    // Nonzero in the first half of the cycle only, as close is in the second, so the feet take
    // turns. With a stretch of 22 the leading leg opens to 25 degrees and the other to 14.
    const float open = std::max(0.0f, cycle(t));
    const float close = std::max(0.0f, -cycle(t));
    setLeg(pose, side, {4.0f, 10.0f + 25.0f * arc(0.0f, 0.5f, t), 3.0f + stretch * open});
    setLeg(pose, -side, {4.0f, 10.0f + 25.0f * arc(0.5f, 1.0f, t), 3.0f + 0.5f * stretch * close});
    // The exact float comparison holds because both values are literally -1 or 1.
    for (float arm : {-1.0f, 1.0f}) setArm(pose, arm, {10.0f, 12.0f + 0.4f * stretch * (arm == side ? open : close), 30.0f});
    pose[Bone::Hips] = lean(0.0f, -side * 3.0f * cycle(t));
    pose[Bone::Torso] = lean(6.0f, side * 4.0f);
    plantFeet(pose);
    return pose;
  };
  // The closing foot lands as the cycle ends; 0.999 keeps its event just inside the clip, apart
  // from the start of the next round.
  clip.events = {{0.5f * seconds, "Step"}, {0.999f * seconds, "Step"}};
  return clip;
}

}  // namespace

Clip stepLeft() { return sidestep("StepLeft", -1.0f, 0.8f, 2.0f, 22.0f); }
Clip stepRight() { return sidestep("StepRight", 1.0f, 0.8f, 2.0f, 22.0f); }
Clip strafeRunLeft() { return sidestep("StrafeRunLeft", -1.0f, 0.6f, 4.0f, 34.0f); }
Clip strafeRunRight() { return sidestep("StrafeRunRight", 1.0f, 0.6f, 4.0f, 34.0f); }

Clip crouchIdle() {
  Clip clip;
  clip.name = "CrouchIdle";
  clip.length = 2.5f;
  clip.sample = [](float t) { return crouched(cycle(t)); };
  return clip;
}

Clip crouchWalk() {
  // The high bases keep the legs folded throughout, with thighs between 33 and 77 degrees and
  // knees between 95 and 125, close to the 70 and 120 of crouched().
  return gaitClip("CrouchWalk", {.seconds = 1.1f, .speed = 1.2f, .legSwing = 22.0f, .thighBase = 55.0f, .kneeBase = 95.0f,
                                 .kneeLift = 30.0f, .armSwing = 15.0f, .armForward = 40.0f, .armOutward = 12.0f,
                                 .elbowBase = 50.0f, .elbowSwing = 10.0f, .lean = 30.0f, .twist = 5.0f, .flight = 0.0f});
}

}  // namespace lamplight::clips
