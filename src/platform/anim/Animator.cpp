#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorControllers.h"
#include "platform/anim/Animators.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/TypeRegistry.h"

#include <algorithm>
#include <vector>

namespace lamplight {

namespace {

const Pose& restPose() {
  static const Pose rest;
  return rest;
}

}  // namespace

// Made on first use as well as at awake (another component's awake may set
// parameters before this one has awoken), and again when `controller` is renamed,
// as code that adds an animator at run time sets it after awake.
StateMachine* Animator::machine() {
  if (!resolvedName_ || *resolvedName_ != controller) {
    resolvedName_ = controller;
    machine_.reset();
    if (auto found = findAnimatorController(controller)) machine_.emplace(std::move(found));
    else if (!controller.empty()) log::error("Animator on '{}' names unknown controller '{}'.", object().path(), controller);
  }
  return machine_ ? &*machine_ : nullptr;
}

void Animator::awake() { machine(); }

void Animator::onEnable() { engine().service<Animators>().add(*this); }

void Animator::onDisable() {
  if (auto* animators = engine().findService<Animators>()) animators->remove(*this);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* m = machine()) m->parameters().setBool(name, value);
}

bool Animator::GetBool(std::string_view name) {
  auto* m = machine();
  return m && m->parameters().getBool(name);
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* m = machine()) m->parameters().setTrigger(name);
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* m = machine()) m->parameters().resetTrigger(name);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* m = machine()) m->parameters().setFloat(name, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (auto* m = machine()) m->parameters().setFloat(name, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) {
  auto* m = machine();
  return m ? m->parameters().getFloat(name) : 0.0f;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds) {
  if (auto* m = machine()) m->crossFadeInFixedTime(stateName, seconds);
}

void Animator::Play(std::string_view stateName) { CrossFadeInFixedTime(stateName, 0.0f); }

bool Animator::hasController() { return machine() != nullptr; }

std::string Animator::currentStateName() {
  auto* m = machine();
  return m ? m->currentState() : std::string();
}

float Animator::normalizedTime() {
  auto* m = machine();
  return m ? m->normalizedTime() : 0.0f;
}

bool Animator::isInTransition() {
  auto* m = machine();
  return m && m->inTransition();
}

const Pose& Animator::pose() {
  auto* m = machine();
  return m ? m->pose() : restPose();
}

glm::vec3 Animator::rootPosition() const { return transform().position() + deltaPosition_; }

glm::quat Animator::rootRotation() const { return deltaRotation_ * transform().rotation(); }

void Animator::step(float deltaTime) {
  StateMachine* m = machine();
  if (!m) return;
  // The list's storage is kept from step to step; taken out while the events run, in
  // case one of them steps this animator again.
  std::vector<std::string> events = std::move(events_);
  events.clear();
  m->update(deltaTime * std::max(speed, 0.0f), [&events](const std::string& name) { events.push_back(name); });
  for (const std::string& name : events) callOperationOnObject(object(), name);
  events_ = std::move(events);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  deltaRotation_ = glm::angleAxis(glm::radians(m->deltaTurn()), up);
  // Moving along the heading half-way through the step's turn keeps curved paths
  // true at any frame rate.
  const glm::quat midTurn = glm::angleAxis(glm::radians(0.5f * m->deltaTurn()), up);
  deltaPosition_ = midTurn * transform().rotation() * m->deltaPosition();
  deliverRootMotion();
}

void Animator::deliverRootMotion() {
  // Handles: a handler may add or remove components. The list is kept between
  // steps, so delivering allocates nothing.
  rootTakers_.clear();
  for (auto& c : object().components())
    if (c->enabled() && c->takesAnimatorMove()) rootTakers_.emplace_back(c.get());
  for (size_t i = 0; i < rootTakers_.size(); ++i)
    if (Component* c = rootTakers_[i].get()) c->onAnimatorMove();
  if (rootTakers_.empty() && applyRootMotion) {
    Transform& t = transform();
    t.setPositionAndRotation(rootPosition(), rootRotation());
  }
}

void Animator::describe(Describer<Animator>& d) {
  d.field("controller", &Animator::controller)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("updateMode", &Animator::updateMode)
      .field("speed", &Animator::speed);
}

}  // namespace lamplight
