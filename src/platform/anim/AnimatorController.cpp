/*
 * Fills a state machine's data one call at a time and checks each call before anything is stored,
 * so a call that throws leaves the lists as they were. Order matters, since a check sees only what
 * was added earlier: float parameters come before the states that blend on them, and states before
 * the transitions that name them.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace lamplight {

AnimatorController& AnimatorController::parameter(std::string name, ParameterType type, float defaultValue) {
  defaults_.declare(std::move(name), type, defaultValue);
  return *this;
}

AnimatorController& AnimatorController::state(std::string name, Motion motion, float speed) {
  if (motion.empty()) throw std::invalid_argument("animator state '" + name + "' has no motion");
  if (stateIndex(name)) throw std::invalid_argument("animator state '" + name + "' added twice");
  // Empty names are passed over: a single clip leaves both empty, a one-parameter tree the second.
  // The has() test must come first, because typeOf answers Float for an unknown name.
  for (const std::string* blendParameter : {&motion.parameter(), &motion.parameterY()})
    if (!blendParameter->empty() &&
        (!defaults_.has(*blendParameter) || defaults_.typeOf(*blendParameter) != ParameterType::Float))
      throw std::invalid_argument("blend parameter '" + *blendParameter + "' of state '" + name + "' is not a float");
  const auto& children = motion.children();
  // A blend keeps its clips in a fixed array of this size, so a larger tree would write past its
  // end.
  if (children.size() > Motion::kMaxChildren)
    throw std::invalid_argument("state '" + name + "' blends more clips than a blend tree holds");
  // The search in Motion::weightsAlong relies on this order. Equal neighbours such as 0, 1, 1
  // pass. Trees on a plane use positions, so their thresholds are not looked at.
  if (motion.parameterY().empty() &&
      !std::is_sorted(children.begin(), children.end(),
                      [](const Motion::Child& a, const Motion::Child& b) { return a.threshold < b.threshold; }))
    throw std::invalid_argument("blend thresholds of state '" + name + "' are not in ascending order");
  states_.push_back({std::move(name), std::move(motion), speed});
  return *this;
}

AnimatorController& AnimatorController::transition(Transition transition) {
  requireState(transition.to);
  for (const std::string& from : transition.from) requireState(from);
  for (const Condition& c : transition.conditions)
    if (!defaults_.has(c.parameter))
      throw std::invalid_argument("transition to '" + transition.to + "' tests unknown parameter '" + c.parameter + "'");
  transitions_.push_back(std::move(transition));
  return *this;
}

std::optional<size_t> AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return i;
  return std::nullopt;
}

void AnimatorController::requireState(std::string_view name) const {
  if (!stateIndex(name)) throw std::invalid_argument("transition names unknown state '" + std::string(name) + "'");
}

}  // namespace lamplight
