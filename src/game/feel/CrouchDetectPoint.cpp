/*
 * Moves its object up or down with the parent's capsule, and leaves it alone without a parent or
 * capsule.
 */
#include "game/feel/CrouchDetectPoint.h"

#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void CrouchDetectPoint::describe(Describer<CrouchDetectPoint>& d) { d.field("belowTop", &CrouchDetectPoint::belowTop); }

void CrouchDetectPoint::lateUpdate() {
  Object* character = object().parent();
  auto* capsule = character ? character->getComponent<CapsuleCollider>() : nullptr;
  if (!capsule) return;
  glm::vec3 local = transform().localPosition();
  // A capsule centred at 0.9 and 1.8 high, with belowTop 0.5, puts the point at 1.3.
  const float head = capsule->center.y + capsule->height * 0.5f - belowTop;
  if (local.y == head) return;
  local.y = head;
  transform().setLocalPosition(local);
}

}  // namespace lamplight
