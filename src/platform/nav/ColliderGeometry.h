#pragma once

#include "platform/nav/NavGeometry.h"

namespace lamplight {

class Object;

// Adds the static, solid colliders of `root` and its active descendants to `into`, in
// world space with their objects' rotation and scale: enabled colliders that are not
// triggers and do not move with a dynamic rigidbody (kinematic bodies count as
// static). Spheres and capsules are approximated by low polyhedra around them. The
// colliders of agents' own bodies are left out, or agents would stand in holes.
void addStaticColliders(const Object& root, NavGeometry& into);

}  // namespace lamplight
