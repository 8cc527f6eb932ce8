#pragma once

#include "platform/core/Color.h"
#include "platform/render/Ids.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lamplight {

// One mesh to draw this frame, in a flat colour.
struct DrawItem {
  MeshId mesh;
  glm::mat4 model{1.0f};  // local to world
  Color color;
  int layer = 0;  // against each camera's culling mask
  // Blended over what is behind, after every opaque item, farthest first.
  bool transparent = false;
  bool castShadows = true;
  // In its colour as it is, neither lit nor shadowed (fog still applies).
  bool unlit = false;
  bool doubleSided = false;
  // A sphere around the whole mesh in world space, for skipping what no camera sees.
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

}  // namespace lamplight
