/*
 * Registers the render component types with the global type registry. Each name is a string
 * separate from the C++ class name, so renaming a class does not by itself change the registered
 * name.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerRenderComponents() {
  TypeRegistry& registry = TypeRegistry::global();
  registry.add<Camera>("Camera");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<RuntimeMesh>("RuntimeMesh");
  registry.add<ParticleSystem>("ParticleSystem");
  registry.add<DirectionalLight>("DirectionalLight");
}

}  // namespace lamplight
