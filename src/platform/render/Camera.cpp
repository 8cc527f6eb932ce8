/*
 * Turns a camera's fields and its object's world pose into the view the renderer draws from, and
 * maps between screen pixels and world points through that same view. Enabling registers the
 * camera with the renderer and appends it to enabled_, a list shared by all cameras that main()
 * searches in order. The render texture is made in renderTexture(); view() just passes on the id
 * it finds.
 */
#include "platform/render/Camera.h"

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/IntVectorField.h"
#include "platform/render/detail/Projection.h"
#include "platform/scene_io/Describe.h"

#include <glm/geometric.hpp>

namespace lamplight {
namespace {

// Both sides must be above zero, so (256, 0) still means the window.
bool drawsIntoTexture(glm::ivec2 size) { return size.x > 0 && size.y > 0; }

}  // namespace

Camera* Camera::main() {
  for (const Ref<Camera>& camera : enabled_)
    if (camera && camera->object().compareTag("MainCamera")) return camera.get();
  return nullptr;
}

Renderer& Camera::renderer() const { return engine().service<Renderer>(); }

RenderTextureId Camera::renderTexture() {
  Renderer& r = renderer();
  if (!drawsIntoTexture(targetTextureSize)) {
    // Going back to the window gives up the texture, and clearing the id lets a later call make a
    // new one.
    r.destroyRenderTexture(texture_);
    texture_ = {};
    return {};
  }
  // A size of (0, 0) is read as no texture behind the id yet.
  if (r.renderTextureSize(texture_) == glm::ivec2(0)) texture_ = r.createRenderTexture(targetTextureSize);
  else r.resizeRenderTexture(texture_, targetTextureSize);
  return texture_;
}

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.cullingMask = cullingMask;
  v.depth = depth;
  v.clear = clearFlags;
  v.clearColor = backgroundColor;
  v.viewport = {rect.x, rect.y, rect.z, rect.w};
  if (drawsIntoTexture(targetTextureSize)) v.target = texture_;
  return v;
}

glm::ivec2 Camera::destinationSize() const {
  return drawsIntoTexture(targetTextureSize) ? targetTextureSize : renderer().screenSize();
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return worldToScreen(view(), destinationSize(), world);
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  return screenToWorld(view(), destinationSize(), screen);
}

ScreenRay Camera::screenPointToRay(glm::vec2 screen) const {
  const CameraView v = view();
  const glm::ivec2 size = destinationSize();
  // From the near plane, as nothing closer is ever drawn.
  const glm::vec3 nearPoint = screenToWorld(v, size, {screen, v.nearClip});
  // Two points under the same pixel, one unit of depth apart, give the direction. With a near
  // plane of 0.3 they lie at depths 0.3 and 1.3.
  const glm::vec3 farPoint = screenToWorld(v, size, {screen, v.nearClip + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::onEnable() {
  renderer().add(*this);
  enabled_.push_back(Ref<Camera>(this));
}

void Camera::onDisable() {
  renderer().remove(*this);
  // Also drops references whose camera is already gone.
  std::erase_if(enabled_, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

// The texture is released here and not in onDisable, so it outlasts a camera being switched off
// and on.
void Camera::onDestroy() {
  renderer().destroyRenderTexture(texture_);
  texture_ = {};
}

void Camera::describe(Describer<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("cullingMask", &Camera::cullingMask)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("rect", &Camera::rect)
      .field("targetTextureSize", &Camera::targetTextureSize);
}

}  // namespace lamplight
