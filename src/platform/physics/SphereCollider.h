#pragma once

#include "platform/physics/Collider.h"

namespace lamplight {

// A sphere of `radius` around `center`, in the object's frame.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  static void describe(Describer<SphereCollider>& d);

  void setCenter(const glm::vec3& value);
  void setRadius(float value);
  ColliderShape localShape() const override;
  bool hasLocalShape(const ColliderShape& shape) const override;
};

}  // namespace lamplight
