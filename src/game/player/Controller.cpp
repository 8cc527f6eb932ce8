#include "game/player/Controller.h"

#include "game/player/MotionMath.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void Controller::start() {
  rigidbody = getComponent<Rigidbody>();
  viewCamera = Camera::main();
}

void Controller::update() {
  const Input& input = engine().input();
  if (viewCamera) {
    // The pointer is projected at the camera's height, which for a camera looking
    // down on the floor is about where the floor lies.
    const glm::vec2 pointer = input.pointerPosition();
    const glm::vec3 p = viewCamera->screenToWorldPoint({pointer.x, pointer.y, viewCamera->transform().position().y});
    transform().lookAt(p + glm::vec3(0.0f, transform().position().y, 0.0f));
  }
  velocity = motion::safeNormalize(glm::vec3(input.axis("Horizontal"), 0.0f, input.axis("Vertical"))) * moveSpeed;
}

void Controller::fixedUpdate() {
  if (rigidbody) rigidbody->MovePosition(rigidbody->position() + velocity * engine().clock().fixedDeltaTime());
}

void Controller::describe(Describer<Controller>& d) {
  d.field("moveSpeed", &Controller::moveSpeed);
}

}  // namespace lamplight
