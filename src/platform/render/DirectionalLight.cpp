/*
 * Hands the renderer the light's direction, colour, intensity and shadow switch, read afresh from
 * the object and fields at each view() call. Enabling adds the light to the engine's Renderer
 * service and disabling removes it.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

LightView DirectionalLight::view() const { return {transform().forward(), color, intensity, shadows}; }

void DirectionalLight::onEnable() { engine().service<Renderer>().add(*this); }
void DirectionalLight::onDisable() { engine().service<Renderer>().remove(*this); }

void DirectionalLight::describe(Describer<DirectionalLight>& d) {
  d.field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity)
      .field("shadows", &DirectionalLight::shadows);
}

}  // namespace lamplight
