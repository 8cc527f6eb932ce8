/*
 * Names, empties, hooks and fills the runtime mesh that shows a view cone; with a null handle no
 * mesh work is done, so a cone may go without one.
 */
#include "game/bots/ViewMesh.h"

#include "platform/render/RuntimeMesh.h"

namespace lamplight::bots {

void startViewMesh(Ref<RuntimeMesh>& viewMesh, const Ref<RuntimeMesh>& filter) {
  viewMesh = filter;
  // With a null filter, viewMesh has already been replaced by null here.
  if (!viewMesh) return;
  viewMesh->meshName = "View Mesh";
  viewMesh->clear();
}

bool meshExists(const Ref<RuntimeMesh>& mesh) { return static_cast<bool>(mesh); }

void rebuildViewMeshOnRead(const Ref<RuntimeMesh>& mesh, std::function<void()> rebuild) {
  if (mesh) mesh->rebuildBeforeRead(std::move(rebuild));
}

void writeViewMesh(const Ref<RuntimeMesh>& mesh, std::span<const glm::vec3> vertices, std::span<const int> triangles) {
  if (!mesh) return;
  mesh->clear();
  mesh->setVertices(vertices);
  mesh->setTriangles(triangles);
  mesh->recalculateNormals();
}

}  // namespace lamplight::bots
