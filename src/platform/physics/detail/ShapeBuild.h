#pragma once

#include "platform/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

namespace lamplight::detail {

// A Bullet shape for an already scaled collider shape, centred on its own origin
// (the centre offset goes into the collider's pose).
std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& scaled);

}  // namespace lamplight::detail
