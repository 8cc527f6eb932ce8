/*
 * Moves the playing state and a fading one through time, gathers their root motion and events, and
 * picks transitions from the parameters. The parameters steer both the clip weights and the
 * transition tests. Posing is split in two: refreshPose() notes what to blend, and pose() samples
 * it on first read. Whatever changes the active state or the fade must therefore call
 * refreshPose() afterwards, as update() and crossFadeInFixedTime() do.
 */
#include "platform/anim/StateMachine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {

// Fades are counted in float seconds; a 0.25 s fade stepped at 1/60 s must end on
// its 15th step, not a 16th because of rounding.
constexpr float kFadeSlack = 1e-5f;

}  // namespace

// The parameters are read through controller_, so that member must stay declared before
// parameters_. The refresh lets pose() be read before any update.
StateMachine::StateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), parameters_(controller_->defaults()) {
  active_.state = controller_->defaultState();
  refreshPose();
}

const std::string& StateMachine::currentState() const { return info(active_).name; }

float StateMachine::transitionProgress() const {
  // The duration is above zero here, because startFade() switches at once for anything else.
  return fade_ ? std::min(1.0f, fade_->elapsed / fade_->duration) : 1.0f;
}

std::optional<std::string> StateMachine::fadingFrom() const {
  if (!fade_) return std::nullopt;
  return controller_->states()[fade_->sourceState].name;
}

void StateMachine::update(float deltaTime, const EventSink& onEvent) {
  deltaPosition_ = glm::vec3(0.0f);
  deltaTurn_ = 0.0f;
  dueEvents_.clear();
  if (fade_) {
    // The weight is that of the step's end and is shared by both states, so their root motion adds
    // up to one whole. With 0.1 s of a 0.25 s fade gone, a 0.05 s step gives 0.6: the new state
    // moves by 0.6 and plays its events, the old one moves by 0.4 in silence.
    const float weight = std::min(1.0f, (fade_->elapsed + deltaTime) / fade_->duration);
    // A frozen blend has no clip running, so it adds neither motion nor events.
    if (fade_->source) advance(*fade_->source, deltaTime, 1.0f - weight, weight < 0.5f);
    advance(active_, deltaTime, weight, weight >= 0.5f);
    fade_->elapsed += deltaTime;
    if (fade_->elapsed >= fade_->duration - kFadeSlack) fade_.reset();
  } else {
    advance(active_, deltaTime, 1.0f, true);
  }
  // A fade that ended in this step already allows a new transition. While one runs nothing is
  // tested, so a trigger set meanwhile stays set.
  if (!fade_) evaluateTransitions();
  // Done before the handlers run, so they read this step's pose.
  refreshPose();
  if (!onEvent) return;
  // Handlers may cross-fade, which would clear the list being walked; its storage
  // comes back afterwards, so the next events need no allocation.
  std::vector<std::string> events = std::move(dueEvents_);
  dueEvents_.clear();
  for (const std::string& name : events) onEvent(name);
  if (dueEvents_.empty()) {
    events.clear();
    dueEvents_.swap(events);
  }
}

bool StateMachine::crossFadeInFixedTime(std::string_view state, float seconds) {
  const auto target = controller_->stateIndex(state);
  if (!target) {
    log::warn("Animator has no state '{}' to cross-fade to.", state);
    return false;
  }
  // A state that is already playing starts again from its beginning.
  startFade(*target, seconds);
  refreshPose();
  return true;
}

// Time counts in passes: a 0.1 s step at speed 1 through a 0.5 s blend adds 0.2.
void StateMachine::advance(Playing& playing, float deltaTime, float weight, bool playEvents) {
  const AnimatorStateInfo& state = info(playing);
  const Motion::Blend blend = state.motion.weights(parameters_);
  // Keeps the division below finite for a blend of no length.
  const float length = std::max(blend.length(), 1e-4f);
  const double from = playing.time;
  playing.time += static_cast<double>(deltaTime * state.speed / length);
  deltaPosition_ += blend.rootVelocity() * (state.speed * deltaTime * weight);
  deltaTurn_ += blend.rootTurnRate() * (state.speed * deltaTime * weight);
  if (playEvents) collectEvents(playing, *blend.dominant(), from);
  // Cleared only after the events are collected, which need the flag for those at time 0.
  playing.fresh = false;
}

// Every pass crossed in (from, to] plays each event once, even when one step jumps
// over several passes; a clip that plays once has a single pass.
void StateMachine::collectEvents(const Playing& playing, const Clip& dominant, double from) {
  const AnimatorStateInfo& state = info(playing);
  if (dominant.events.empty()) return;
  const double to = playing.time;
  const bool loops = state.motion.loops();
  const double firstPass = loops ? std::floor(from) : 0.0;
  const double lastPass = loops ? std::floor(to) : 0.0;
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const ClipEvent& event : dominant.events) {
      // For an event at 0.2 of a looping clip, a step from 0.9 to 2.3 tries 0.2, 1.2 and 2.2 and
      // plays the last two.
      const double at = pass + static_cast<double>(event.time / dominant.length);
      // The start is excluded because the previous step already included it as its end; only a
      // fresh state has no such step.
      const bool reached = at > from || (playing.fresh && at >= from);
      if (reached && at <= to) dueEvents_.push_back(event.name);
    }
  }
}

// Flattens the lists for quick walking. Starts of {0, 2, 2, 3} mean that state 0 has entries 0 and
// 1, state 1 none and state 2 entry 2.
void StateMachine::resolveTransitions() {
  const auto& states = controller_->states();
  const auto& transitions = controller_->transitions();
  std::vector<size_t> firstConditions;
  conditionParameters_.clear();
  for (const Transition& t : transitions) {
    firstConditions.push_back(conditionParameters_.size());
    for (const Condition& c : t.conditions) conditionParameters_.push_back(parameters_.indexOf(c.parameter));
  }
  leaving_.clear();
  leavingStart_.assign(1, 0);
  for (const AnimatorStateInfo& state : states) {
    for (size_t i = 0; i < transitions.size(); ++i) {
      const Transition& t = transitions[i];
      // An empty `from` means any state but the target itself, which would otherwise keep
      // restarting. A state listed by name may lead back to itself.
      const bool leaves =
          t.from.empty() ? t.to != state.name : std::find(t.from.begin(), t.from.end(), state.name) != t.from.end();
      if (leaves) leaving_.push_back({i, firstConditions[i]});
    }
    leavingStart_.push_back(leaving_.size());
  }
  resolvedParameters_ = parameters_.size();
}

void StateMachine::evaluateTransitions() {
  const auto& transitions = controller_->transitions();
  if (resolvedParameters_ != parameters_.size() || leavingStart_.size() != controller_->states().size() + 1)
    resolveTransitions();
  for (size_t k = leavingStart_[active_.state]; k < leavingStart_[active_.state + 1]; ++k) {
    const Transition& t = transitions[leaving_[k].transition];
    // Passes count here too, so an exit time of 0.9 stays met in later passes.
    if (t.exitTime && active_.time < static_cast<double>(*t.exitTime)) continue;
    if (!conditionsHold(t, leaving_[k].firstCondition)) continue;
    // Triggers are spent only by the transition taken, after all its conditions held.
    for (const Condition& c : t.conditions)
      if (parameters_.typeOf(c.parameter) == ParameterType::Trigger) parameters_.resetTrigger(c.parameter);
    startFade(*controller_->stateIndex(t.to), t.duration);
    return;
  }
}

// A transition without conditions passes, leaving its exit time as the sole test. An unknown
// parameter reads as 0, so IfNot holds and If does not.
bool StateMachine::conditionsHold(const Transition& transition, size_t first) const {
  for (size_t k = 0; k < transition.conditions.size(); ++k) {
    const Condition& c = transition.conditions[k];
    const size_t at = conditionParameters_[first + k];
    const float value = at == AnimatorParameters::kNone ? 0.0f : parameters_.valueAt(at);
    bool holds = false;
    switch (c.mode) {
      case Condition::Mode::If: holds = value != 0.0f; break;
      case Condition::Mode::IfNot: holds = value == 0.0f; break;
      case Condition::Mode::Greater: holds = value > c.threshold; break;
      case Condition::Mode::Less: holds = value < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void StateMachine::startFade(size_t state, float seconds) {
  const Playing next{state, 0.0, true};
  if (seconds <= 0.0f) {
    active_ = next;
    fade_.reset();
    return;
  }
  Fade fade;
  fade.duration = seconds;
  fade.sourceState = active_.state;
  if (fade_) {
    // pose() still works from the old recipe, so this catches the blend as it stood before the
    // cut.
    fade.frozen = pose();
  } else {
    fade.source = active_;
  }
  // Comes after the old state was copied into the fade.
  active_ = next;
  fade_ = fade;
}

void StateMachine::refreshPose() {
  recipe_.target = info(active_).motion.weights(parameters_);
  recipe_.targetTime = active_.time;
  recipe_.fading = fade_.has_value();
  recipe_.source.reset();
  recipe_.frozen.reset();
  if (fade_) {
    if (fade_->source) {
      recipe_.source = info(*fade_->source).motion.weights(parameters_);
      recipe_.sourceTime = fade_->source->time;
    } else {
      recipe_.frozen = fade_->frozen;
    }
    recipe_.progress = transitionProgress();
  }
  poseDue_ = true;
}

// Fills a cache although const, so threads must not share a first read.
const Pose& StateMachine::pose() const {
  if (!poseDue_) return pose_;
  poseDue_ = false;
  const Pose target = recipe_.target.sample(recipe_.targetTime);
  if (!recipe_.fading) {
    pose_ = target;
    return pose_;
  }
  // A fade has either a source or a frozen pose, so the latter exists whenever the former is
  // empty.
  const Pose source = recipe_.source ? recipe_.source->sample(recipe_.sourceTime) : *recipe_.frozen;
  pose_ = blendPoses(source, target, recipe_.progress);
  return pose_;
}

}  // namespace lamplight
