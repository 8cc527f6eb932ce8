#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Scheduler.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <type_traits>

namespace lamplight {

class Collider;
class Engine;
class Object;
class Transform;

// A behaviour on an object. The engine calls the hooks below; all default to nothing.
//
// Order contract:
// - awake: once, when the object is first active in the hierarchy (for a loaded scene
//   or template: after every object of it exists and every field is filled, and every
//   component of it has awoken before any onEnable runs).
// - onEnable / onDisable: whenever "enabled and object active in hierarchy" turns on
//   or off; onDisable also runs before onDestroy.
// - start: once, before the component's first fixedUpdate or update.
// - update / fixedUpdate / lateUpdate: while active and enabled, in creation order.
// - onDestroy: once, at the end of the frame in which the object was destroyed (or
//   when its scene is replaced), for components that had awoken.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onAnimatorMove() {}

  // Calls this->*op after `seconds` of scaled time; goes on while the object is
  // inactive, dropped when this component is destroyed.
  template <class T>
  void invoke(void (T::*op)(), float seconds) {
    engineScheduler().invoke(*this, static_cast<Scheduler::Operation>(op), seconds);
  }
  template <class T>
  void cancelInvoke(void (T::*op)()) {
    engineScheduler().cancelInvoke(*this, static_cast<Scheduler::Operation>(op));
  }
  void cancelInvoke() { engineScheduler().cancelInvokes(*this); }
  template <class T>
  bool isInvoking(void (T::*op)()) const {
    return engineScheduler().isInvoking(*this, static_cast<Scheduler::Operation>(op));
  }

  // Runs a sequence (a coroutine member returning Sequence) owned by this component.
  void startSequence(Sequence sequence) { engineScheduler().start(*this, std::move(sequence)); }
  void stopAllSequences() { engineScheduler().stopSequences(*this); }

  // Which hooks a type overrides: the loops visit only those, and an animator hands
  // its root motion to a component that takes onAnimatorMove instead of applying it.
  enum Hooks : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAnimatorMove = 8 };
  template <class T>
  static constexpr uint8_t hooksOf() {
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdate;
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::onAnimatorMove), void (Component::*)()>) hooks |= kAnimatorMove;
    return hooks;
  }
  bool takesAnimatorMove() const { return hooks_ & kAnimatorMove; }

 private:
  friend class Object;
  friend class Engine;
  friend class Lifecycle;

  Scheduler& engineScheduler() const;

  Object* object_ = nullptr;  // the owner; a component never outlives it
  uint8_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // enabled and active in the hierarchy, as last notified
  uint32_t loopSlot_[3] = {kNoSlot, kNoSlot, kNoSlot};
  static constexpr uint32_t kNoSlot = 0xffffffffu;
};

}  // namespace lamplight
