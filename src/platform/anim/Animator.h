#pragma once

#include "platform/anim/StateMachine.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// Normal advances with each frame's game time; AnimatePhysics in the fixed steps,
// before the physics step, so root motion can drive a rigidbody.
enum class AnimatorUpdateMode { Normal, AnimatePhysics };

constexpr std::array<EnumName<AnimatorUpdateMode>, 2> enumNames(AnimatorUpdateMode) {
  return {{{"Normal", AnimatorUpdateMode::Normal}, {"AnimatePhysics", AnimatorUpdateMode::AnimatePhysics}}};
}

// Plays a named controller's state machine on its object's character.
//
// Each step, in this order: parameters and states advance by the step's game time
// times `speed`; animation events call their named operation on every component of
// the object (such as a footfall's "Step"); then root
// motion: onAnimatorMove runs on every enabled component of the object that
// overrides it, which reads deltaPosition/deltaRotation (or rootPosition /
// rootRotation) and moves the character itself; when none does and applyRootMotion
// is on, the animator moves the object's transform. A disabled animator does not
// advance, so the character holds its pose; its parameters keep their values.
// Setting `controller` to another name starts that controller afresh on next use;
// without one (the default) the animator stays inert.
class Animator : public Component {
 public:
  std::string controller;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.0f;

  static void describe(Describer<Animator>& d);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Parameters. An unknown name, or one used as the wrong type, logs one warning.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  // Damped toward `value` over about `dampTime` seconds; call once a frame.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name);

  // Fades to the state's start over `seconds` of animator time; an unknown state
  // logs a warning and changes nothing.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds);
  // Switches to the state's start at once.
  void Play(std::string_view stateName);

  // False when `controller` names no known controller (logged once per name).
  bool hasController();
  // The state playing, or the one being faded to; empty without a controller.
  std::string currentStateName();
  // Passes of the current state, counted: 0.5 half-way through the first.
  float normalizedTime();
  bool isInTransition();
  const Pose& pose();

  // Root motion of the last step, in world space.
  const glm::vec3& deltaPosition() const { return deltaPosition_; }
  const glm::quat& deltaRotation() const { return deltaRotation_; }
  // Where root motion alone would put the object.
  glm::vec3 rootPosition() const;
  glm::quat rootRotation() const;

  // Advances by `deltaTime` seconds of game time; the Animators service calls it.
  void step(float deltaTime);

 private:
  StateMachine* machine();
  void deliverRootMotion();

  std::optional<StateMachine> machine_;
  std::optional<std::string> resolvedName_;  // the controller name machine_ was made from
  glm::vec3 deltaPosition_{0.0f};
  glm::quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Ref<Component>> rootTakers_;  // the root-motion handlers of one step
  std::vector<std::string> events_;          // the events of one step
};

}  // namespace lamplight
