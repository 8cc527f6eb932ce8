#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

#include <functional>
#include <vector>

namespace lamplight {

class Animator;

// Advances every enabled animator: Normal ones once a frame in Phase::Animators,
// AnimatePhysics ones in each fixed step before the physics step. After the frame's
// animators have advanced, the pose listeners (character rigs) run, so every
// lateUpdate sees this frame's pose.
class Animators : public Service {
 public:
  explicit Animators(Engine& engine);

  void add(Animator& animator);
  void remove(Animator& animator);

  // Called after every frame's animator step, while `owner` lives and the poses are
  // drawn.
  void addPoseListener(Tracked& owner, std::function<void()> listener);
  void removePoseListener(Tracked& owner);

  // Whether anything draws the poses (it does unless told). A program that draws
  // nothing (the headless one) calls no pose listener, so the rigs keep the pose they
  // were built with and no pose is worked out. The animators step all the same: their
  // states, parameters, events and root motion are those of a drawn run.
  void setPosesDrawn(bool drawn) { posesDrawn_ = drawn; }

 private:
  void stepAll(bool fixedStep);
  void notifyPoseListeners();

  struct Listener {
    Ref<Tracked> owner;
    std::function<void()> run;
  };

  Engine& engine_;
  bool posesDrawn_ = true;
  std::vector<Ref<Animator>> animators_;
  std::vector<Listener> listeners_;
  // The lists as they were when a pass began, kept for their capacity.
  std::vector<Ref<Animator>> stepping_;
  std::vector<Listener> notifying_;
};

}  // namespace lamplight
