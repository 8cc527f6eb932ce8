#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Ids.h"
#include "platform/render/MeshData.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>

namespace lamplight {

class Renderer;

// A mesh that code rebuilds while the game runs (the view cones), drawn in the
// object's space in a flat colour. Typical frame: clear(), setVertices(),
// setTriangles(), recalculateNormals(). Drawn from both sides, so a fan reads the
// same whichever way it was wound.
class RuntimeMesh : public Component {
 public:
  Color color;
  bool transparent = false;
  bool castShadows = false;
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
  const MeshData& data() const;
  MeshData& edit();

  MeshId mesh_;
};

}  // namespace lamplight
