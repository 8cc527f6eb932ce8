/*
 * Registers the component with the engine's renderer on enable and takes it out on disable, and
 * lists the fields that its scene description exposes under their names.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void MeshRenderer::onEnable() { engine().service<Renderer>().add(*this); }
void MeshRenderer::onDisable() { engine().service<Renderer>().remove(*this); }

void MeshRenderer::describe(Describer<MeshRenderer>& d) {
  d.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("transparent", &MeshRenderer::transparent)
      .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace lamplight
