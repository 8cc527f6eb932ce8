/*
 * Converts between world space, GL clip space and destination pixels for a camera. worldToScreen
 * and screenToWorld are inverses for points in front of the camera, so a change to the viewport,
 * aspect or depth convention in one must be matched in the other.
 */
#include "platform/render/detail/Projection.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

// A viewport without height would divide by zero, so it counts as square.
float aspectOf(const glm::vec4& pixels) { return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f; }

}  // namespace

glm::vec4 viewportPixels(const CameraView& camera, glm::ivec2 size) {
  const ViewportRect& v = camera.viewport;
  // Both edges are clamped, not the width, so an overhanging viewport is cropped: x = -0.25 with
  // width 0.5 leaves 0 to 0.25.
  const float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
  const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

glm::mat4 viewMatrix(const CameraView& camera) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  // Mirroring z also reverses the apparent winding of triangles, which the renderer's front-face
  // setting has to match.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& camera, float aspect) {
  return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

glm::vec3 worldToScreen(const CameraView& camera, glm::ivec2 size, const glm::vec3& world) {
  const glm::vec4 pixels = viewportPixels(camera, size);
  const glm::vec4 clip = projectionMatrix(camera, aspectOf(pixels)) * viewMatrix(camera) * glm::vec4(world, 1.0f);
  const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const float distance = glm::dot(world - camera.position, forward);
  // Avoids dividing by zero for points level with the camera.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.z, pixels.y + (1.0f - ndc.y) * 0.5f * pixels.w, distance};
}

glm::vec3 screenToWorld(const CameraView& camera, glm::ivec2 size, const glm::vec3& screen) {
  const glm::vec4 pixels = viewportPixels(camera, size);
  const float ndcX = pixels.z > 0.0f ? (screen.x - pixels.x) / pixels.z * 2.0f - 1.0f : 0.0f;
  const float ndcY = pixels.w > 0.0f ? 1.0f - (screen.y - pixels.y) / pixels.w * 2.0f : 0.0f;
  // Half the visible height at that depth.
  const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * screen.z;
  const glm::vec3 local(ndcX * halfHeight * aspectOf(pixels), ndcY * halfHeight, screen.z);
  return camera.position + camera.rotation * local;
}

}  // namespace lamplight
