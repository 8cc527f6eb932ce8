/*
 * Steps the registered animators from two engine phases, one for each update mode, and runs the
 * pose listeners after the Normal pass. Each pass walks a copy of its list, so callbacks can add
 * or remove entries while it runs.
 */
#include "platform/anim/Animators.h"

#include "platform/anim/Animator.h"

#include <algorithm>

namespace lamplight {

Animators::Animators(Engine& engine) : engine_(engine) {
  engine.onPhase(frame::kAnimatePhysics, [this] { stepAll(true); });
  engine.onPhase(frame::kAnimators, [this] {
    stepAll(false);
    notifyPoseListeners();
  });
}

void Animators::add(Animator& animator) {
  // An animator added twice is still stepped only once per pass.
  Ref<Animator> ref(animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void Animators::remove(Animator& animator) { std::erase(animators_, Ref<Animator>(animator)); }

void Animators::addPoseListener(Tracked& owner, std::function<void()> listener) {
  // Each owner has at most one listener; a new one replaces the old.
  removePoseListener(owner);
  listeners_.push_back({Ref<Tracked>(owner), std::move(listener)});
}

void Animators::removePoseListener(Tracked& owner) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == Ref<Tracked>(owner); });
}

void Animators::stepAll(bool fixedStep) {
  const auto wanted = fixedStep ? AnimatorUpdateMode::AnimatePhysics : AnimatorUpdateMode::Normal;
  const float deltaTime = engine_.clock().deltaTime();
  // A copy (kept between frames, so stepping allocates nothing): events and
  // root-motion handlers may enable, disable or destroy animators.
  stepping_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : stepping_) {
    Animator* animator = ref.get();
    // Tested when its turn comes, so an animator destroyed or disabled by an earlier one's step is
    // skipped. One added during the pass waits for the next.
    if (animator && animator->isActiveAndEnabled() && animator->updateMode == wanted) animator->step(deltaTime);
  }
  std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
}

void Animators::notifyPoseListeners() {
  if (!posesDrawn_) return;
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  notifying_.assign(listeners_.begin(), listeners_.end());
  // The owner is tested again because an earlier listener may have destroyed it.
  for (const Listener& l : notifying_)
    if (l.owner) l.run();
}

}  // namespace lamplight
