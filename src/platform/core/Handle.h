#pragma once

#include "platform/core/SlotMap.h"

#include <concepts>
#include <cstddef>

namespace lamplight {

class Tracked;

// A slot index plus the generation it was issued with. A destroyed target moves its
// slot's generation on, so every id issued for it stops resolving at once.
using HandleId = SlotId<Tracked>;

// Process-wide table behind every weak handle. Single-threaded, like the engine.
class HandleTable {
 public:
  static HandleId acquire(Tracked* target) { return slots().insert(target); }
  static void release(HandleId id) { slots().remove(id); }

  // Called when a handle is dereferenced (-> or *) after its target died: the caller
  // should have asked first. By default nothing is done and the null read follows; a
  // checker (the monkey) installs a reporter that stops the run with the place.
  using DeadReadReporter = void (*)(HandleId id);
  static void setDeadReadReporter(DeadReadReporter reporter) { deadReadReporter() = reporter; }
  static void reportDeadRead(HandleId id) {
    if (DeadReadReporter reporter = deadReadReporter()) reporter(id);
  }

  static Tracked* resolve(HandleId id) {
    Tracked* const* target = slots_.find(id);
    return target ? *target : nullptr;
  }

 private:
  static SlotMap<HandleId, Tracked*>& slots() { return slots_; }
  static DeadReadReporter& deadReadReporter();

  // Read at every handle's every use, so inline rather than behind a call. Built at
  // compile time, it is there before any object of any static initializer, and it is
  // torn down after all of them.
  static constinit inline SlotMap<HandleId, Tracked*> slots_{};
};

// Base of everything a weak handle can point at: objects, transforms, components.
class Tracked {
 public:
  Tracked() : id_(HandleTable::acquire(this)) {}
  virtual ~Tracked() { HandleTable::release(id_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  HandleId handleId() const { return id_; }

 private:
  HandleId id_;
};

// A weak handle: reads as empty once its target is destroyed. Every reference held in
// a field (class-wide Instance fields included) is one of these, never a raw pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Tracked*>(target)->handleId() : HandleId{}) {}
  Ref(T& target) : id_(static_cast<const Tracked&>(target).handleId()) {}
  template <class U>
    requires std::derived_from<U, T>
  Ref(const Ref<U>& other) : id_(other.handleId()) {}

  T* get() const { return static_cast<T*>(HandleTable::resolve(id_)); }
  T* operator->() const { return live(); }
  T& operator*() const { return *live(); }
  explicit operator bool() const { return get() != nullptr; }

  // The same target seen as a derived type, or empty if it is not one.
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  void reset() { id_ = {}; }
  HandleId handleId() const { return id_; }

  // Two handles are equal when they name the same target, dead or alive.
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  // The target of a member access, which a handle that once named one must still have.
  T* live() const {
    T* target = get();
    if (!target && id_) [[unlikely]]
      HandleTable::reportDeadRead(id_);
    return target;
  }

  HandleId id_;
};

}  // namespace lamplight
