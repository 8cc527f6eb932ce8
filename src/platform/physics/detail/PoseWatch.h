#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace lamplight {
class Object;
}

namespace lamplight::detail {

// Remembers the local pose of an object and of each of its parents, so a later look
// can tell cheaply whether its world pose may have changed: one comparison of the
// transform's world stamp while nothing in the chain was touched, the poses compared
// only after a change. Only live objects are dereferenced; the remembered pointers
// are compared, never followed. Every transform of a remembered chain is marked
// watched, so Transform::watchedChangeCount() covers whatever a look depends on.
class PoseWatch {
 public:
  enum class Change { None, Moved, Reparented };
  Change look(const Object& object);
  bool changed(const Object& object) { return look(object) != Change::None; }
  void remember(const Object& object);
  void forget() {
    links_.clear();
    stamp_ = 0;
  }

 private:
  struct Link {
    const Object* object;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  Change compare(const Object& object) const;

  std::vector<Link> links_;
  uint64_t stamp_ = 0;  // the world stamp the remembered poses are known to match
};

}  // namespace lamplight::detail
