#pragma once

#include "platform/scene_io/Describable.h"

#include <array>

namespace lamplight {

// The built-in unit shapes, centred on the object: a 1 m box; a sphere 1 m across;
// a capsule and a cylinder 1 m across and 2 m tall along y; a cone with a base 1 m
// across, 1 m tall, apex up; a 10 m by 10 m plane in xz facing up.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane };

inline constexpr int kPrimitiveMeshCount = 6;

constexpr std::array<EnumName<PrimitiveMesh>, kPrimitiveMeshCount> enumNames(PrimitiveMesh) {
  return {{{"Box", PrimitiveMesh::Box},
           {"Sphere", PrimitiveMesh::Sphere},
           {"Capsule", PrimitiveMesh::Capsule},
           {"Cylinder", PrimitiveMesh::Cylinder},
           {"Cone", PrimitiveMesh::Cone},
           {"Plane", PrimitiveMesh::Plane}}};
}

}  // namespace lamplight
