#pragma once

#include "platform/render/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lamplight {

// Procedural shapes centred on the origin, with outward normals. Round shapes stand
// along the y axis; `segments` counts the steps around it.
MeshData boxMesh(const glm::vec3& size);
MeshData sphereMesh(float radius, int segments = 24, int rings = 16);
// `height` is the full length, caps included (at least twice the radius).
MeshData capsuleMesh(float radius, float height, int segments = 24, int capRings = 8);
MeshData cylinderMesh(float radius, float height, int segments = 24);
// Base at -height/2, apex at +height/2.
MeshData coneMesh(float radius, float height, int segments = 24);
// In the xz plane, facing +y.
MeshData planeMesh(const glm::vec2& size);

}  // namespace lamplight
