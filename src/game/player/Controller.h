#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

class Camera;
class Rigidbody;

// A small stand-alone controller for a rigidbody seen from above: it walks on the
// raw movement axes and turns to face the point under the pointer.
class Controller : public Component {
 public:
  float moveSpeed = 6.0f;

  static void describe(Describer<Controller>& d);

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  Ref<Rigidbody> rigidbody;
  Ref<Camera> viewCamera;
  glm::vec3 velocity{0.0f};
};

}  // namespace lamplight
