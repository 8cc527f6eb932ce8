#pragma once

#include "platform/physics/Collider.h"

namespace lamplight {

// A box of `size` (full edge lengths) around `center`, in the object's frame.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static void describe(Describer<BoxCollider>& d);

  void setCenter(const glm::vec3& value);
  void setSize(const glm::vec3& value);
  ColliderShape localShape() const override;
  bool hasLocalShape(const ColliderShape& shape) const override;
};

}  // namespace lamplight
