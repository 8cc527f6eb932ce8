#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/render/CameraView.h"
#include "platform/render/Ids.h"
#include "platform/render/ScreenRay.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace lamplight {

class Renderer;

// A perspective view of the scene from its object, looking along the object's +z.
// Enabled cameras draw every frame by ascending depth, each into its viewport of the
// window, or into a render texture of its own when targetTextureSize is set.
//
// Screen points are pixels of the camera's destination (the window, or its render
// texture) from the top-left corner, y down, the same pixels the pointer and the
// painter use; their z is the distance in front of the camera along its forward
// axis (negative behind it).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  LayerMask cullingMask = LayerMask::everything();
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::rgb(49, 77, 121);
  // x, y, width, height as fractions of the destination, from its top-left corner.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  // (0, 0) draws into the window; any other size into a render texture of that many
  // pixels, which raw images show through renderTexture().
  glm::ivec2 targetTextureSize{0, 0};

  static void describe(Describer<Camera>& d);

  // The first enabled camera, in the order they were enabled, whose object is tagged
  // "MainCamera"; nullptr when there is none.
  static Camera* main();

  // The texture this camera draws into, made or resized to targetTextureSize on
  // demand (headless too, so raw images can name it); empty while the camera draws
  // into the window. The texture lives as long as the camera.
  RenderTextureId renderTexture();

  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // `screen.z` is the distance in front of the camera of the point wanted.
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  // From the camera's position through the screen point.
  ScreenRay screenPointToRay(glm::vec2 screen) const;

  // Everything the renderer needs, from the fields and the object's world pose.
  CameraView view() const;
  // Pixels of the destination: the render texture's size, or the window's.
  glm::ivec2 destinationSize() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Renderer& renderer() const;

  RenderTextureId texture_;
  glm::ivec2 textureSize_{0, 0};
  static inline std::vector<Ref<Camera>> enabled_;
};

}  // namespace lamplight
