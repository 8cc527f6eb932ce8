#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// Plays an AnimatorController: keeps its parameters, the state playing, a cross-fade
// in progress, the blended pose and the root motion of the last step.
//
// Each update: the playing state (and a fading-out one) advance; a finished fade
// ends; then, when no fade runs, the first transition in the controller's order
// whose tests pass starts one. Events are gathered while advancing and delivered
// after the step, in time order, so a handler may set parameters or cross-fade.
// During a fade only the state with the greater weight plays its events.
class StateMachine {
 public:
  using EventSink = std::function<void(const std::string& name)>;

  explicit StateMachine(std::shared_ptr<const AnimatorController> controller);

  AnimatorParameters& parameters() { return parameters_; }
  const AnimatorParameters& parameters() const { return parameters_; }
  const AnimatorController& controller() const { return *controller_; }

  void update(float deltaTime, const EventSink& onEvent = {});
  // Starts a fade to `state` at its beginning, lasting `seconds` of animator time
  // (0 switches at once). A fade in progress is cut: its current blend fades out.
  // Returns false, with a warning, for an unknown state.
  bool crossFadeInFixedTime(std::string_view state, float seconds);

  // The blended pose as of the last update or cross-fade. Worked out when first read
  // after it: a run that draws nothing never reads it.
  const Pose& pose() const;
  // Root motion of the last update, in the character's own frame.
  const glm::vec3& deltaPosition() const { return deltaPosition_; }
  // Root turn of the last update, degrees about the up axis.
  float deltaTurn() const { return deltaTurn_; }

  // The state playing, or the one being faded to.
  const std::string& currentState() const;
  // Normalised time of the current state, passes counted (1.5 = half-way through the second).
  float normalizedTime() const { return static_cast<float>(active_.time); }
  bool inTransition() const { return fade_.has_value(); }
  // 0 at the start of a fade, 1 at its end (and when none runs).
  float transitionProgress() const;
  // The state fading out, if any.
  std::optional<std::string> fadingFrom() const;

 private:
  struct Playing {
    size_t state = 0;
    double time = 0.0;  // double: a looping state may play for hours
    bool fresh = true;  // not advanced yet: events at time 0 are still due
  };
  struct Fade {
    std::optional<Playing> source;  // empty when an earlier fade was cut
    Pose frozen;                    // the cut blend, when source is empty
    size_t sourceState = 0;
    float elapsed = 0.0f;
    float duration = 0.0f;
  };

  const AnimatorStateInfo& info(const Playing& playing) const { return controller_->states()[playing.state]; }
  void advance(Playing& playing, float deltaTime, float weight, bool playEvents);
  // `dominant`: the clip of the state's blend whose events play.
  void collectEvents(const Playing& playing, const Clip& dominant, double from);
  void evaluateTransitions();
  // `first`: where the transition's conditions start among the resolved ones.
  bool conditionsHold(const Transition& transition, size_t first) const;
  void resolveTransitions();
  void startFade(size_t state, float seconds);
  // Notes what the pose blends, as of now, for pose() to work out.
  void refreshPose();

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters parameters_;
  Playing active_;
  std::optional<Fade> fade_;
  // What pose() blends: the clips and weights as they were at the last refresh,
  // since the parameters may change before the pose is read.
  struct PoseRecipe {
    Motion::Blend target;
    double targetTime = 0.0;
    bool fading = false;
    std::optional<Motion::Blend> source;  // fading from a state that plays on
    double sourceTime = 0.0;
    std::optional<Pose> frozen;           // or from a cut blend
    float progress = 1.0f;
  };
  PoseRecipe recipe_;
  mutable bool poseDue_ = false;
  mutable Pose pose_;
  glm::vec3 deltaPosition_{0.0f};
  float deltaTurn_ = 0.0f;
  std::vector<std::string> dueEvents_;
  // The transitions' names looked up once, not at every step: the transitions that
  // leave each state, in the controller's order (state s's run from leavingStart_[s]
  // to leavingStart_[s + 1]), and where each condition's parameter stands (looked up
  // again once a parameter is added).
  struct Leaving {
    size_t transition;
    size_t firstCondition;  // its first condition in conditionParameters_
  };
  std::vector<Leaving> leaving_;
  std::vector<size_t> leavingStart_;
  std::vector<size_t> conditionParameters_;
  size_t resolvedParameters_ = AnimatorParameters::kNone;
};

}  // namespace lamplight
