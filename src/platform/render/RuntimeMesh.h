#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Ids.h"
#include "platform/render/MeshData.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

#include <functional>
#include <span>
#include <string>

namespace lamplight {

class Renderer;

// A mesh that code rebuilds while the game runs (the view cones), drawn in the
// object's space in a flat colour. Typical frame: clear(), setVertices(),
// setTriangles(), recalculateNormals(). Drawn from both sides, so a fan reads the
// same whichever way it was wound. A mesh that only drawing needs can be rebuilt
// when it is read instead of every frame (rebuildBeforeRead).
class RuntimeMesh : public Component {
 public:
  Color color;
  bool transparent = false;
  bool castShadows = false;
  // Drawn in its colour as it is, neither lit nor shadowed: an overlay on the scene,
  // such as a view cone, reads the same in the sun and in a wall's shadow.
  bool unlit = false;
  std::string meshName;  // for logs and tooling

  static void describe(Describer<RuntimeMesh>& d);

  // No vertices, no triangles.
  void clear();
  // Replaces the vertices; the triangles are kept only if they still fit.
  void setVertices(std::span<const glm::vec3> vertices);
  // Three vertex indices per triangle. A triangle naming a vertex that does not
  // exist is dropped (with a warning), as is a trailing incomplete one.
  void setTriangles(std::span<const int> triangles);
  void recalculateNormals();
  // Runs before every read of the mesh (the renderer collecting it to draw, or its
  // vertices, normals or triangles asked for), so an owner that only marks the mesh
  // due each frame rebuilds it once, when it is read: a run that draws nothing never
  // pays for it. An empty function removes the hook.
  void rebuildBeforeRead(std::function<void()> rebuild);

  std::span<const glm::vec3> vertices() const;
  std::span<const glm::vec3> normals() const;
  std::span<const uint32_t> triangles() const;
  MeshId meshId();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Renderer& renderer() const;
  MeshData& edit();
  // The mesh of this component's id, brought up to date first.
  const MeshData& readData() const;

  MeshId mesh_;
  std::function<void()> rebuild_;
};

}  // namespace lamplight
