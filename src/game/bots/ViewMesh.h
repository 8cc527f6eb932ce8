#pragma once

#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <functional>
#include <span>

namespace lamplight {

class RuntimeMesh;

namespace bots {

// The view cone's mesh side, kept apart from the physics side of the cone.
// viewMesh := the displaying mesh, emptied and named "View Mesh".
void startViewMesh(Ref<RuntimeMesh>& viewMesh, const Ref<RuntimeMesh>& filter);
// Skipped when there is no mesh to show the outline.
bool meshExists(const Ref<RuntimeMesh>& mesh);
// `rebuild` runs whenever the mesh is read (none when there is no mesh).
void rebuildViewMeshOnRead(const Ref<RuntimeMesh>& mesh, std::function<void()> rebuild);
void writeViewMesh(const Ref<RuntimeMesh>& mesh, std::span<const glm::vec3> vertices, std::span<const int> triangles);

}  // namespace bots
}  // namespace lamplight
