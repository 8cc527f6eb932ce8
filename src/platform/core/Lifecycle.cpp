/*
 * Turns changes of activity into hook calls. A refresh first works out which objects change, sets
 * all their flags, then runs the hooks for those turned off, then awake and finally onEnable for
 * those turned on. Hooks may destroy objects or add components, so the passes hold weak handles
 * and walk component lists by index.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Engine.h"

namespace lamplight {

void Lifecycle::collectChanges(Object& object, bool parentActive, std::vector<Object*>& on,
                               std::vector<Object*>& off) {
  const bool active = parentActive && object.activeSelf_ && !object.held_;
  // An unchanged object ends the walk, since its children inherit the same state from it as
  // before.
  if (active == object.activeInHierarchy_) return;
  (active ? on : off).push_back(&object);
  for (auto& child : object.children_) collectChanges(*child, active, on, off);
}

void Lifecycle::refresh(const std::vector<Object*>& tops) {
  std::vector<Object*> on, off;
  for (Object* top : tops) {
    const bool parentActive = top->parent_ ? top->parent_->activeInHierarchy_ : true;
    collectChanges(*top, parentActive, on, off);
  }
  // Flags first, so every hook sees the final state of the whole change.
  std::vector<Ref<Object>> turnedOff(off.begin(), off.end()), turnedOn(on.begin(), on.end());
  for (Object* o : off) o->activeInHierarchy_ = false;
  for (Object* o : on) o->activeInHierarchy_ = true;

  for (auto& ref : turnedOff) {
    Object* o = ref.get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      updateLive(c);
      // updateLive does not stop sequences, so that is done here when the object goes inactive.
      o->engine_.scheduler().stopSequences(c);
    }
  }
  for (auto& ref : turnedOn) {
    for (size_t i = 0; ref && i < ref->components_.size(); ++i) {
      Component& c = *ref->components_[i];
      // An earlier hook may have switched the object off again; its components then stay unawoken
      // until a later activation.
      if (c.awoken_ || !ref->activeInHierarchy_) continue;
      c.awoken_ = true;
      c.awake();
    }
  }
  for (auto& ref : turnedOn)
    for (size_t i = 0; ref && i < ref->components_.size(); ++i) updateLive(*ref->components_[i]);
}

void Lifecycle::updateLive(Component& c) {
  const Object& o = *c.object_;
  // awoken_ is part of the test so that onEnable cannot run ahead of awake.
  const bool live = c.enabled_ && o.activeInHierarchy_ && c.awoken_;
  if (live == c.live_) return;
  if (live) goLive(c);
  else goDark(c);
}

void Lifecycle::goLive(Component& c) {
  c.live_ = true;
  Engine& engine = c.object_->engine_;
  engine.enlist(c);
  if (!c.started_ && !c.startQueued_) engine.queueStart(c);
  c.onEnable();
}

void Lifecycle::goDark(Component& c) {
  // The flag and the loop lists are settled before the hook runs, so a nested updateLive finds
  // nothing left to do.
  c.live_ = false;
  c.object_->engine_.delist(c);
  c.onDisable();
}

void Lifecycle::attached(Component& c) {
  if (!c.object_->activeInHierarchy_) return;
  c.awoken_ = true;
  c.awake();
  updateLive(c);
}

void Lifecycle::teardown(Component& c) {
  if (c.live_) goDark(c);
  c.object_->engine_.scheduler().stopSequences(c);
  if (c.awoken_) {
    // Cleared before the hook, so a nested or repeated teardown does not call onDestroy twice.
    c.awoken_ = false;
    c.onDestroy();
  }
}

void Lifecycle::teardown(Object& object) {
  std::vector<Ref<Object>> subtree;
  auto collect = [&](auto& self, Object& o) -> void {
    o.destroying_ = true;
    subtree.emplace_back(o);
    for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, object);
  // The whole subtree gets onDisable before any of it gets onDestroy.
  for (auto& ref : subtree) {
    for (size_t i = 0; ref && i < ref->components_.size(); ++i) {
      Component& c = *ref->components_[i];
      if (c.live_) goDark(c);
      ref->engine_.scheduler().stopSequences(c);
    }
  }
  for (auto& ref : subtree) {
    for (size_t i = 0; ref && i < ref->components_.size(); ++i) {
      Component& c = *ref->components_[i];
      if (!c.awoken_) continue;
      c.awoken_ = false;
      c.onDestroy();
    }
    if (ref) ref->activeInHierarchy_ = false;
  }
}

}  // namespace lamplight
