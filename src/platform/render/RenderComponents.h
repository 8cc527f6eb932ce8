#pragma once

namespace lamplight {

// Adds Camera, MeshRenderer, RuntimeMesh, ParticleSystem and DirectionalLight to the
// scene files' type registry.
void registerRenderComponents();

}  // namespace lamplight
