/*
 * Declares ray, moving-sphere and sphere-overlap queries against a Bullet collision world. Each
 * query takes a QueryFilter by value. The two closest-hit queries return an empty optional when
 * there is nothing to report, while sphereOverlaps fills a vector the caller owns.
 */
#pragma once

#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

class btCollisionWorld;

namespace lamplight::detail {

// Which colliders a query may report.
struct QueryFilter {
  LayerMask mask;
  // Triggers are left out unless the caller asks for them.
  bool triggers = false;
};

std::optional<RaycastHit> closestRayHit(btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                        QueryFilter filter);
std::vector<RaycastHit> allRayHits(btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                   QueryFilter filter);
std::optional<RaycastHit> closestSphereHit(const btCollisionWorld& world, float radius, const glm::vec3& from,
                                           const glm::vec3& to, QueryFilter filter);
// Into `found`, which it clears first.
void sphereOverlaps(btCollisionWorld& world, const glm::vec3& center, float radius, QueryFilter filter,
                    std::vector<Collider*>& found);

}  // namespace lamplight::detail
