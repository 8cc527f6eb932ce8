#include "platform/render/DirectionalLight.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace lamplight {

LightView DirectionalLight::view() const { return {transform().forward(), color, intensity, shadows}; }

void DirectionalLight::onEnable() { engine().service<Renderer>().add(*this); }
void DirectionalLight::onDisable() { engine().service<Renderer>().remove(*this); }

}  // namespace lamplight
