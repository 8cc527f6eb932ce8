#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace lamplight {

class Component;
class Object;
class Transform;

// Tweens of transforms and of any float value, advanced in Phase::Tweens (after
// update and the due delayed calls). Scaled tweens stand still while the time scale
// is 0; real-time ones go on. Each tween is bound to a target and dies silently,
// without writing again or completing, once that target is destroyed. Several
// tweens on one property all run; the last made writes last.
//
// Tweens made during the tween step (in a completion action, say) first advance in
// the next frame's step.
class Tweens : public Service {
 public:
  explicit Tweens(Engine& engine);

  // Local position, whole or one axis (the other axes are left to others).
  TweenHandle moveLocal(Transform& target, const glm::vec3& to, float seconds);
  TweenHandle moveLocalX(Transform& target, float to, float seconds);
  TweenHandle moveLocalY(Transform& target, float to, float seconds);
  TweenHandle moveLocalZ(Transform& target, float to, float seconds);
  // World position.
  TweenHandle move(Transform& target, const glm::vec3& to, float seconds);
  // Uniform local scale.
  TweenHandle scale(Transform& target, float to, float seconds);
  // A float from `from` to `to`, written through `setter` only while `target` lives
  // (so the setter may hold a plain pointer to it): fill amounts, alphas, volumes.
  TweenHandle value(Component& target, float from, float to, float seconds, std::function<void(float)> setter);
  TweenHandle value(Object& target, float from, float to, float seconds, std::function<void(float)> setter);
  // The same, starting from what `getter` reads when the tween starts (after its
  // delay): "fade to 0 from wherever the alpha is by then".
  TweenHandle value(Component& target, std::function<float()> getter, float to, float seconds,
                    std::function<void(float)> setter);

  // Ends, without completion, every tween of the object (its transform and its
  // components included), or of exactly this component or transform.
  void cancel(Object& target);
  void cancel(const Tracked& target);
  // Tweens still running or waiting on their delay.
  size_t activeCount() const;

 private:
  friend class TweenHandle;

  struct Tween {
    uint64_t id = 0;
    Ref<Tracked> target;
    Ref<Object> object;
    std::function<void()> begin;  // reads the start values
    std::function<void(float eased)> apply;
    std::function<void()> complete;
    float seconds = 0.0f;
    float elapsed = 0.0f;
    float delay = 0.0f;
    int passes = 1;
    int passesDone = 0;
    Ease curve = Ease::Linear;
    bool realTime = false;
    bool begun = false;
    bool ended = false;
  };

  TweenHandle add(Tracked& target, Object& object, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply);
  TweenHandle moveLocalAxis(Transform& target, int axis, float to, float seconds);
  // Null once the tween has ended.
  const Tween* find(uint64_t id) const;
  Tween* find(uint64_t id);
  void step();
  void advance(Tween& tween, float deltaTime);

  Engine& engine_;
  std::vector<Tween> tweens_;
  std::vector<Tween> madeWhileStepping_;
  uint64_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace lamplight
