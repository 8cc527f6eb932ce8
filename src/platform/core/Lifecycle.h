#pragma once

#include <vector>

namespace lamplight {

class Component;
class Object;

// The engine's bookkeeping of awake, onEnable, onDisable and onDestroy. Internal to
// core: game code changes activity through Object::setActive and
// Component::setEnabled.
class Lifecycle {
 public:
  // Recomputes activity below each top object and runs the hooks that follow: every
  // newly active component awakes, then every one of them is enabled.
  static void refresh(const std::vector<Object*>& tops);
  // Brings one component's live state (enabled and active) up to date.
  static void updateLive(Component& component);
  // A component added to an object that is already active.
  static void attached(Component& component);
  // onDisable then onDestroy for the whole subtree; stops its sequences.
  static void teardown(Object& object);
  static void teardown(Component& component);

 private:
  static void collectChanges(Object& object, bool parentActive, std::vector<Object*>& on,
                             std::vector<Object*>& off);
  static void goLive(Component& component);
  static void goDark(Component& component);
};

}  // namespace lamplight
