#pragma once

#include "platform/core/Transform.h"

#include <glm/glm.hpp>

namespace lamplight::bots {

// Turns a standing character to face a point, about the vertical axis only, so a
// bot facing someone taller or on a step stays upright.
inline void faceTowards(Transform& self, const glm::vec3& target) {
  const glm::vec3 from = self.position();
  const glm::vec3 level(target.x, from.y, target.z);
  if (glm::distance(level, from) > 1e-4f) self.lookAt(level);
}

}  // namespace lamplight::bots
