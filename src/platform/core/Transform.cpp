/*
 * Keeps each object's local pose and works out its world pose from the parent chain when asked.
 * Local setters write their field and call touch(), which stamps the transform from a counter
 * shared by all transforms; world setters first convert the value into the parent's space. Readers
 * go through world(), which rebuilds its cached matrix and rotation only when the newest stamp in
 * the chain has moved. The hierarchy itself belongs to Object, so the parent, child and find calls
 * here just translate between objects and transforms.
 */
#include "platform/core/Transform.h"

#include "platform/core/Object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

// Brings an angle into [0, 360): 450 becomes 90, and -90 stays -90 after fmod and then becomes
// 270.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod can hand back 360 for tiny negative inputs.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// A quaternion product applies its rightmost factor first, so this order has to match the matrix
// that eulerFromQuat takes apart.
glm::quat quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The result is one of several triples for the same rotation. Pitch comes from asin, so it lies
// within 90 degrees of level: (100, 0, 0) comes back as (80, 180, 180).
glm::vec3 eulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element just past 1, where asin would give NaN.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX), y, z;
  // Both atan2 pairs below share the factor cos(x), which cancels while it is clearly above zero.
  // Near 90 degrees it vanishes and the angles would be noise.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: heading and roll are one; put it all in heading.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  owner_.setParent(parent ? &parent->object() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return owner_.children().size(); }

Transform& Transform::child(size_t index) const { return owner_.children().at(index)->transform(); }

Transform* Transform::find(std::string_view path) const {
  Object* found = owner_.find(path);
  return found ? &found->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = quatFromEuler(degrees);
  touch();
}

// Recurses through the parent's worldStamp(), so one call also refreshes the ancestors that are
// out of date. With an own stamp of 5 and a parent's of 9 the result is 9.
uint64_t Transform::refreshWorldStamp() const {
  const Transform* p = parent();
  worldStamp_ = p ? std::max(stamp_, p->worldStamp()) : stamp_;
  worldStampAt_ = changes_;
  return worldStamp_;
}

// The constructor stamps the transform, so a stamp is at least 1 and the cache's initial 0 forces
// a first fill. The returned reference is to the live cache, which a later call may overwrite.
const Transform::WorldCache& Transform::world() const {
  const uint64_t stamp = worldStamp();
  if (world_.at == stamp) return world_;
  // Read right to left: scale, then rotate, then translate.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    const WorldCache& up = p->world();
    world_.matrix = up.matrix * local;
    // Rotation is carried beside the matrix because scale, and the shear it can cause under a
    // rotated parent, would spoil one extracted from it.
    world_.rotation = glm::normalize(up.rotation * localRotation_);
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
  }
  world_.at = stamp;
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  const WorldCache& w = world();
  // The inverse has its own stamp, so it is computed only when asked for and once per world pose.
  // It exists only while no scale in the chain is 0.
  if (w.inverseAt != w.at) {
    world_.inverse = glm::inverse(w.matrix);
    world_.inverseAt = w.at;
  }
  return world_.inverse;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // Own rotation and scale don't move the origin, so the parent's matrix is enough.
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const { return world().rotation; }

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

// Multiplies the scales axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), a
// child turned 90 degrees in heading still reports (2, 1, 1), though its x axis now runs along the
// parent's unscaled z.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  const Transform* up = parent();
  localPosition_ = up ? up->inverseTransformPoint(p) : p;
  touch();
}

void Transform::setRotation(const glm::quat& r) {
  const Transform* up = parent();
  // World rotation is parent times local, so the parent's part is undone on the left: under a
  // parent heading 90, a wanted heading of 120 is stored as 30.
  localRotation_ = glm::normalize(up ? glm::inverse(up->rotation()) * r : r);
  touch();
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  setPosition(p);
  setRotation(r);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 offset = target - position();
  const float distance = glm::length(offset);
  // A target at the own position gives no direction; the rotation and the stamp stay as they are.
  if (distance < 1e-6f) return;
  const glm::vec3 direction = offset / distance;
  glm::vec3 up = glm::normalize(worldUp);
  // Straight along the up axis the look rotation is undefined; keep the current forward as up.
  if (glm::length(glm::cross(direction, up)) < 1e-4f) up = forward();
  // The forward axis can be parallel too, as when the object already faces the point overhead.
  if (glm::length(glm::cross(direction, up)) < 1e-4f) up = glm::vec3(0, 0, 1);
  // The left-handed variant is the one that turns +z onto the direction, as forward() expects.
  setRotation(glm::quatLookAtLH(direction, up));
}

void Transform::translate(const glm::vec3& offset, Space space) {
  // Self turns the offset but doesn't scale it.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = quatFromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // With the point at the origin, a position of (0, 0, 2) and 90 degrees about y, the object lands
  // on (2, 0, 0).
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

glm::vec3 Transform::transformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

}  // namespace lamplight
