#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace lamplight {
class Object;
}

namespace lamplight::detail {

// One flat look over every object that can move a collider (the colliders' and
// bodies' objects and all their parents, each once), so a query can tell that
// nothing moved without redoing each collider's own check.
//
// Safety: the starting objects are those of registered colliders and bodies (any
// registration change invalidates the gate), and a parent is only read after its
// child's live parent pointer was found equal to it, so a destroyed or reparented
// object is never followed.
class MotionGate {
 public:
  // True only when built and no watched object moved or changed parent.
  bool quiet();
  // `starts`: the objects of the registered colliders and bodies.
  void rebuild(const std::vector<const Object*>& starts);
  // Takes the current poses as the new reference; false (and unbuilt) if a parent changed.
  bool refresh();
  void invalidate() { built_ = false; }

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  struct Entry {
    const Object* object;
    uint32_t parent;  // entry of the parent, or kNone at a root
    uint32_t seen = 0;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // Visits each entry once, starting objects first and up their parents; `check`
  // says whether to go on.
  template <class Check>
  bool walk(Check&& check);

  std::vector<Entry> entries_;
  std::vector<uint32_t> starts_;
  uint32_t pass_ = 0;
  uint64_t checkedAt_ = 0;  // Transform::changeCount() when the poses last matched
  bool built_ = false;
};

}  // namespace lamplight::detail
