#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace lamplight {
class Object;
}

namespace lamplight::detail {

// Remembers the local pose of an object and of each of its parents, so a later look
// can tell cheaply (no matrix work) whether its world pose may have changed. Only
// live objects are dereferenced; the remembered pointers are compared, never followed.
class PoseWatch {
 public:
  enum class Change { None, Moved, Reparented };
  Change look(const Object& object) const;
  bool changed(const Object& object) const { return look(object) != Change::None; }
  void remember(const Object& object);
  void forget() { links_.clear(); }

 private:
  struct Link {
    const Object* object;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::vector<Link> links_;
};

}  // namespace lamplight::detail
