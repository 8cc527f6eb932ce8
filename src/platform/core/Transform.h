#pragma once

#include <cstdint>

#include "platform/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace lamplight {

class Object;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. World values are
// derived from the parent chain on demand. y is up, +z forward, +x right; Euler
// angles are degrees applied z, then x, then y (roll, pitch, heading), so heading 90
// turns +z onto +x.
class Transform : public Tracked {
 public:
  explicit Transform(Object& owner) : owner_(owner) { touch(); }

  Object& object() const { return owner_; }
  Transform* parent() const;
  // Keeps the world pose by default, as a reparented object should not jump.
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform& child(size_t index) const;
  // A descendant by a "/"-separated path of names, or nullptr.
  Transform* find(std::string_view path) const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    touch();
  }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    touch();
  }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& r);
  void setEulerAngles(const glm::vec3& degrees);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) {
    lookAt(target.position(), worldUp);
  }
  void translate(const glm::vec3& offset, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

  glm::mat4 localToWorldMatrix() const { return world().matrix; }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  // Rotation only: unaffected by scale.
  glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
  // Rotation and scale, no translation.
  glm::vec3 transformVector(const glm::vec3& v) const;

  // Counts every change of any transform's local pose or parent, so a service can
  // tell with one comparison that nothing has moved since it last looked.
  static uint64_t changeCount() { return changes_; }
  // The change count at this transform's last change of local pose or parent.
  uint64_t stamp() const { return stamp_; }
  // The newest stamp of this transform and its parents: it moves on exactly when the
  // world pose may have changed, so a cache keyed on it survives changes elsewhere.
  uint64_t worldStamp() const { return worldStampAt_ == changes_ ? worldStamp_ : refreshWorldStamp(); }
  // A change of parent: the object's world pose may differ from here on.
  void parentChanged() { touch(); }
  // Changes of watched transforms are also counted apart, so a service that marks
  // every transform it depends on can tell with one comparison that none has changed
  // however much else moved. A mark stays for the transform's life.
  void markWatched() const { watched_ = true; }
  static uint64_t watchedChangeCount() { return watchedChanges_; }

 private:
  // Out of line: the walk up the parents, once per change count.
  uint64_t refreshWorldStamp() const;
  void touch() {
    stamp_ = ++changes_;
    if (watched_) ++watchedChanges_;
  }

  // World values as of one world stamp: only a change of this transform or a parent
  // makes them stale, so the queries and drawing of a frame walk each chain once.
  struct WorldCache {
    uint64_t at = 0;
    uint64_t inverseAt = 0;
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const WorldCache& world() const;

  static inline uint64_t changes_ = 0;
  static inline uint64_t watchedChanges_ = 0;

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t stamp_ = 0;
  mutable bool watched_ = false;
  // worldStamp() as of one change count.
  mutable uint64_t worldStamp_ = 0;
  mutable uint64_t worldStampAt_ = 0;
  mutable WorldCache world_;
};

// Conversions between Euler degrees (z, then x, then y) and quaternions.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace lamplight
