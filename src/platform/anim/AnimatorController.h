#pragma once

#include "platform/anim/Motion.h"
#include "platform/anim/AnimatorParameters.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// A test on one parameter. Bools and triggers use If / IfNot; floats Greater / Less.
struct Condition {
  enum class Mode { If, IfNot, Greater, Less };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.0f;

  static Condition isTrue(std::string name) { return {std::move(name), Mode::If, 0.0f}; }
  static Condition isFalse(std::string name) { return {std::move(name), Mode::IfNot, 0.0f}; }
  static Condition greater(std::string name, float value) { return {std::move(name), Mode::Greater, value}; }
  static Condition less(std::string name, float value) { return {std::move(name), Mode::Less, value}; }
};

// A way from some states to another. It fires when every condition holds and, with
// an exit time, once the source's normalised time (passes counted, so 2.5 is the
// middle of the third pass) has reached it. It then cross-fades over `duration`
// seconds of animator time. Triggers it tests are consumed when it fires.
struct Transition {
  std::vector<std::string> from;  // empty: from any state except the destination
  std::string to;
  std::vector<Condition> conditions;
  std::optional<float> exitTime;
  float duration = 0.25f;
};

struct AnimatorStateInfo {
  std::string name;
  Motion motion;
  float speed = 1.0f;
};

// The data of a state machine: its parameters with defaults, its states and its
// transitions, checked as they are added (a bad name throws std::invalid_argument,
// since controllers are written by programmers, not loaded from players' files).
class AnimatorController {
 public:
  AnimatorController& parameter(std::string name, ParameterType type, float defaultValue = 0.0f);
  // The first state added is the default one.
  AnimatorController& state(std::string name, Motion motion, float speed = 1.0f);
  AnimatorController& transition(Transition transition);

  const AnimatorParameters& defaults() const { return defaults_; }
  const std::vector<AnimatorStateInfo>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  std::optional<size_t> stateIndex(std::string_view name) const;
  size_t defaultState() const { return 0; }

 private:
  void requireState(std::string_view name) const;

  AnimatorParameters defaults_;
  std::vector<AnimatorStateInfo> states_;
  std::vector<Transition> transitions_;
};

}  // namespace lamplight
