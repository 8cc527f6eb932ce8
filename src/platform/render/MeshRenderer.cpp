#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace lamplight {

void MeshRenderer::onEnable() { engine().service<Renderer>().add(*this); }
void MeshRenderer::onDisable() { engine().service<Renderer>().remove(*this); }

}  // namespace lamplight
