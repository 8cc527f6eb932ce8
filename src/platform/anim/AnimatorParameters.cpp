/*
 * Keeps every parameter, whatever its type, as a float in one list searched by name. The setters
 * go through the typed find, which warns and returns null on a missing name or wrong type, so they
 * then change nothing. The getters use the plain find and fall back to 0 or false without a
 * warning.
 */
#include "platform/anim/AnimatorParameters.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace lamplight {

namespace {

// Critically damped spring toward the target (the smoothing of Game Programming
// Gems 4, 1.10): no overshoot, and the same curve whatever the frame rate.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Needs smoothTime above zero, which the damped setFloat ensures. Going from 0 to 1 at rest with
  // smoothTime 0.2 and dt 0.02, omega is 10, x is 0.2 and decay about 0.819, so the first step
  // returns about 0.017 and leaves a velocity of about 1.64.
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // Both sides are equal when the step has passed the target, from below or from above. The value
  // then lands on the target, and the velocity is cleared so that the next call does not carry it
  // beyond.
  if ((target - current > 0.0f) == (next > target)) {
    next = target;
    velocity = 0.0f;
  }
  return next;
}

}  // namespace

void AnimatorParameters::declare(std::string name, ParameterType type, float defaultValue) {
  auto same = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
  // Declaring a name again overwrites its entry in place, so indices given out by indexOf still
  // point to the same name. Its value and velocity start afresh.
  if (same != parameters_.end()) {
    *same = {std::move(name), type, defaultValue, 0.0f};
    return;
  }
  parameters_.push_back({std::move(name), type, defaultValue, 0.0f});
}

const AnimatorParameters::Parameter* AnimatorParameters::find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameters::Parameter* AnimatorParameters::find(std::string_view name, ParameterType type, const char* use) {
  auto* found = const_cast<Parameter*>(std::as_const(*this).find(name));
  if (!found) {
    warnOnce(name, "does not exist");
    return nullptr;
  }
  if (found->type != type) {
    warnOnce(name, use);
    return nullptr;
  }
  return found;
}

void AnimatorParameters::warnOnce(std::string_view name, const char* problem) const {
  // Setters may run every frame, so a name is reported once, whichever problem came first. A later
  // problem of another kind with the same name stays silent.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log::warn("Animator parameter '{}' {}.", name, problem);
}

void AnimatorParameters::setBool(std::string_view name, bool value) {
  if (Parameter* p = find(name, ParameterType::Bool, "is not a bool")) p->value = value ? 1.0f : 0.0f;
}

bool AnimatorParameters::getBool(std::string_view name) const {
  const Parameter* p = find(name);
  // Triggers can be read here too; only floats are turned away.
  return p && p->type != ParameterType::Float && p->value != 0.0f;
}

void AnimatorParameters::setFloat(std::string_view name, float value) {
  if (Parameter* p = find(name, ParameterType::Float, "is not a float")) {
    p->value = value;
    // Drops the speed left by earlier damping, so a later damped call starts from rest.
    p->velocity = 0.0f;
  }
}

void AnimatorParameters::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Parameter* p = find(name, ParameterType::Float, "is not a float");
  if (!p) return;
  // A damping time of zero would divide by zero in smoothDamp, so the value jumps straight to the
  // target. With damping but no time passed, value and velocity both stay as they are.
  if (dampTime <= 0.0f) {
    p->value = value;
    p->velocity = 0.0f;
  } else if (deltaTime > 0.0f) {
    p->value = smoothDamp(p->value, value, p->velocity, dampTime, deltaTime);
  }
}

float AnimatorParameters::getFloat(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == ParameterType::Float ? p->value : 0.0f;
}

void AnimatorParameters::setTrigger(std::string_view name) {
  if (Parameter* p = find(name, ParameterType::Trigger, "is not a trigger")) p->value = 1.0f;
}

void AnimatorParameters::resetTrigger(std::string_view name) {
  if (Parameter* p = find(name, ParameterType::Trigger, "is not a trigger")) p->value = 0.0f;
}

bool AnimatorParameters::isTriggerSet(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == ParameterType::Trigger && p->value != 0.0f;
}

size_t AnimatorParameters::indexOf(std::string_view name) const {
  const Parameter* p = find(name);
  // The list is contiguous, so the distance from its start is the index. Unlike a pointer, an
  // index survives the list growing.
  return p ? static_cast<size_t>(p - parameters_.data()) : kNone;
}

float AnimatorParameters::value(std::string_view name) const {
  const Parameter* p = find(name);
  return p ? p->value : 0.0f;
}

ParameterType AnimatorParameters::typeOf(std::string_view name) const {
  const Parameter* p = find(name);
  // An unknown name also reads as Float; callers that must tell the two apart ask has() first.
  return p ? p->type : ParameterType::Float;
}

}  // namespace lamplight
