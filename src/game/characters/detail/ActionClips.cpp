#include "game/characters/detail/ClipMakers.h"
#include "game/characters/detail/Limbs.h"

namespace lamplight::clips {

using namespace limbs;

namespace {

// 0 -> 1 over [0, rise], 1 -> 0 over [1 - fall, 1]: limbs leave the rest pose and
// come back, so a one-shot clip blends cleanly in and out of the locomotion.
float envelope(float t, float rise, float fall) { return smoothstep(0.0f, rise, t) * (1.0f - smoothstep(1.0f - fall, 1.0f, t)); }

float mix(float a, float b, float w) { return a + (b - a) * w; }

}  // namespace

Clip jump() {
  Clip clip;
  clip.name = "Jump";
  clip.length = 0.6f;
  clip.loop = false;
  // The body is already rising when the clip starts: a short stretch, then a tuck.
  clip.sample = [](float t) {
    Pose pose;
    const float stretch = arc(0.0f, 0.45f, t);
    const float tuck = smoothstep(0.25f, 0.8f, t);
    for (float side : {-1.0f, 1.0f}) {
      setLeg(pose, side, {mix(4.0f, 50.0f, tuck), mix(6.0f, 85.0f, tuck), 6.0f});
      setArm(pose, side, {mix(20.0f + 120.0f * stretch, 55.0f, tuck), mix(14.0f, 30.0f, tuck), mix(15.0f, 60.0f, tuck)});
    }
    pose[Bone::Torso] = lean(mix(-6.0f * stretch, 14.0f, tuck));
    pose[Bone::Head] = lean(-10.0f * stretch);
    return pose;
  };
  return clip;
}

Clip jumpMove() {
  Clip clip;
  clip.name = "JumpMove";
  clip.length = 0.6f;
  clip.loop = false;
  // A leap in mid-stride: the left leg reaches, the right trails, arms against them.
  clip.sample = [](float t) {
    Pose pose;
    const float w = smoothstep(0.0f, 0.3f, t);
    setLeg(pose, -1.0f, {mix(10.0f, 60.0f, w), mix(10.0f, 30.0f, w), 4.0f});
    setLeg(pose, 1.0f, {mix(-5.0f, -35.0f, w), mix(20.0f, 80.0f, w), 4.0f});
    setArm(pose, -1.0f, {mix(0.0f, -45.0f, w), 20.0f, 40.0f});
    setArm(pose, 1.0f, {mix(10.0f, 70.0f, w), 20.0f, 50.0f});
    pose[Bone::Torso] = lean(mix(8.0f, 16.0f, w), 0.0f, 8.0f * w);
    pose[Bone::Head] = lean(-8.0f * w);
    return pose;
  };
  return clip;
}

Clip fall() {
  Clip clip;
  clip.name = "Fall";
  clip.length = 0.8f;
  // Arms out for balance, legs pedalling slowly.
  clip.sample = [](float t) {
    Pose pose;
    const float pedal = cycle(t);
    for (float side : {-1.0f, 1.0f}) {
      setLeg(pose, side, {18.0f + 12.0f * side * pedal, 30.0f + 14.0f * side * pedal, 6.0f});
      setArm(pose, side, {20.0f, 75.0f + 10.0f * cycle(t + 0.25f * side), 25.0f});
    }
    pose[Bone::Torso] = lean(-4.0f);
    pose[Bone::Head] = lean(-6.0f);
    return pose;
  };
  return clip;
}

Clip victory() {
  Clip clip;
  clip.name = "Victory";
  clip.length = 2.0f;
  clip.loop = false;
  // Arms up in a V and three hops; it ends with the arms still up.
  clip.sample = [](float t) {
    Pose pose;
    const float arms = smoothstep(0.0f, 0.1f, t);
    const float hops = std::clamp((t - 0.1f) / 0.8f, 0.0f, 1.0f) * 3.0f;
    const float u = hops - std::floor(std::min(hops, 2.999f));
    const bool hopping = t > 0.1f && t < 0.9f;
    const float air = hopping ? arc(0.2f, 0.8f, u) : 0.0f;
    const float squat = hopping ? std::max(arc(0.0f, 0.25f, u), arc(0.75f, 1.0f, u)) : 0.0f;
    for (float side : {-1.0f, 1.0f}) {
      setLeg(pose, side, {4.0f + 30.0f * squat + 8.0f * air, 6.0f + 60.0f * squat + 20.0f * air, 6.0f});
      setArm(pose, side, {10.0f * arms, mix(8.0f, 150.0f + 12.0f * air, arms), mix(10.0f, 20.0f, arms)});
    }
    pose[Bone::Torso] = lean(6.0f * squat - 6.0f * air);
    pose[Bone::Head] = lean(-15.0f * arms);
    plantFeet(pose);
    pose.hipOffset.y += 0.22f * air;
    return pose;
  };
  clip.events = {{clip.length, "VictoryComplete"}};
  return clip;
}

Clip disappointed() {
  Clip clip;
  clip.name = "Disappointed";
  clip.length = 3.0f;
  // Slumped: bowed back, hanging head shaking slowly, arms limp.
  clip.sample = [](float t) {
    Pose pose;
    const float breath = cycle(t);
    for (float side : {-1.0f, 1.0f}) {
      setLeg(pose, side, {6.0f, 12.0f, 4.0f});
      setArm(pose, side, {14.0f + 2.0f * breath, 4.0f, 8.0f});
    }
    pose[Bone::Hips] = lean(-4.0f);
    pose[Bone::Torso] = lean(30.0f + 3.0f * breath);
    pose[Bone::Head] = lean(32.0f, 0.0f, 14.0f * cycle(2.0f * t));
    plantFeet(pose);
    return pose;
  };
  return clip;
}

Clip wave() {
  Clip clip;
  clip.name = "Wave";
  clip.length = 1.6f;
  clip.loop = false;
  // The right hand goes up and waves three times; the rest of the body stays at ease.
  clip.sample = [](float t) {
    Pose pose;
    const float up = envelope(t, 0.18f, 0.18f);
    const float shake = 28.0f * up * cycle(3.0f * t);
    for (float side : {-1.0f, 1.0f}) setLeg(pose, side, {2.0f, 4.0f, 4.0f});
    setArm(pose, -1.0f, {4.0f, 8.0f, 12.0f});
    setArm(pose, 1.0f, {mix(4.0f, 20.0f, up), mix(8.0f, 145.0f, up), mix(12.0f, 35.0f, up)});
    pose[Bone::LowerArmRight] = aboutZ(shake) * pose[Bone::LowerArmRight];
    pose[Bone::Torso] = lean(2.0f, -4.0f * up);
    pose[Bone::Head] = lean(-4.0f * up, 6.0f * up);
    plantFeet(pose);
    return pose;
  };
  return clip;
}

}  // namespace lamplight::clips
