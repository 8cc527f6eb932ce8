#pragma once

#include "platform/physics/Collider.h"

namespace lamplight {

// A capsule around `center` along the object's x, y or z axis (`direction` 0, 1 or
// 2). `height` is the full length, caps included; below 2 * radius it is a sphere.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  static void describe(Describer<CapsuleCollider>& d);

  void setCenter(const glm::vec3& value);
  void setRadius(float value);
  void setHeight(float value);
  void setDirection(int value);
  ColliderShape localShape() const override;
  bool hasLocalShape(const ColliderShape& shape) const override;
};

}  // namespace lamplight
