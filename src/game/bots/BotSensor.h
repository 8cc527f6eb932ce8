#pragma once

#include "platform/core/Object.h"
#include "platform/physics/SphereCollider.h"

namespace lamplight::bots {

// A bot's sensor: the sphere-shaped trigger volume on its object or under it. The
// sensor sits on a child without the "Bot" tag, so hide points and patrol points
// react to the bot's body only, not to the wide sphere around it.
inline SphereCollider* sensorOf(const Object& bot) {
  for (SphereCollider* sphere : bot.getComponentsInChildren<SphereCollider>(true))
    if (sphere->isTrigger) return sphere;
  return nullptr;
}

}  // namespace lamplight::bots
